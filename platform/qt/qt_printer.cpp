#include "platform/qt/qt_printer.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <dlfcn.h>

#include <cmath>

#include "platform/qt/modal.h"
#include "platform/qt/text.h"

namespace platform {

namespace {

constexpr double kScreenPixelsPerInch = 96.0;

// Qt hands a page to the CUPS server as its print job ends and keeps no
// result of it. The CUPS library's status of its last request in this thread,
// that job's, tells whether the server took the job. The library is the one
// Qt's print support loaded; where it is not loaded, no job went to CUPS.
bool serverTookTheJob()
{
    using LastError = int (*)();
    static const LastError lastError = [] {
        void* library = ::dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<LastError>(::dlsym(library, "cupsLastError")) : nullptr;
    }();
    constexpr int kFirstError = 0x0400; // IPP client and server errors, then the library's own
    return lastError == nullptr || lastError() < kFirstError;
}

} // namespace

QtPrinter::QtPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
}

QtPrinter::~QtPrinter()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

void QtPrinter::usePdfFile(const std::string& path)
{
    toPdf_ = true;
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(pathToQ(path));
}

void QtPrinter::useSystemPrinter(const std::string& name)
{
    toPdf_ = false;
    requestedPrinter_ = name;
    printer_->setOutputFileName(QString());
    printer_->setOutputFormat(QPrinter::NativeFormat);
    holdsChosenPrinter();
}

// Puts the printer chosen into the QPrinter. False when the system does not
// have it, or has no default printer: QPrinter, given a name it does not
// know, takes the default printer (or the first) in its place.
bool QtPrinter::holdsChosenPrinter()
{
    const QString wanted = requestedPrinter_.empty() ? QPrinterInfo::defaultPrinterName() : toQ(requestedPrinter_);
    if (wanted.isEmpty() || QPrinterInfo::printerInfo(wanted).isNull())
        return false;
    if (printer_->outputFormat() != QPrinter::NativeFormat)
        printer_->setOutputFormat(QPrinter::NativeFormat);
    if (printer_->printerName() != wanted)
        printer_->setPrinterName(wanted);
    return printer_->outputFormat() == QPrinter::NativeFormat && printer_->printerName() == wanted;
}

bool QtPrinter::setup(QWidget* parent)
{
    // The dialog puts the printer it lists first into the QPrinter as it
    // opens, with that printer's paper: a cancel must not leave them there.
    const bool toPdf = toPdf_;
    const QString file = printer_->outputFileName();
    const QPageLayout layout = printer_->pageLayout();
    const int resolution = printer_->resolution();
    const QPrinter::DuplexMode duplex = printer_->duplex();
    const QPrinter::ColorMode color = printer_->colorMode();
    QPrintDialog dialog(printer_.get(), parent);
    if (execModal(dialog) != QDialog::Accepted) {
        if (toPdf) {
            printer_->setOutputFormat(QPrinter::PdfFormat);
            printer_->setOutputFileName(file);
        } else {
            useSystemPrinter(requestedPrinter_);
        }
        printer_->setPageLayout(layout);
        printer_->setResolution(resolution);
        printer_->setDuplex(duplex);
        printer_->setColorMode(color);
        return false;
    }
    toPdf_ = printer_->outputFormat() == QPrinter::PdfFormat;
    if (!toPdf_)
        requestedPrinter_ = fromQ(printer_->printerName());
    return true;
}

bool QtPrinter::printsToPdf() const
{
    return toPdf_;
}

bool QtPrinter::beginPrintout()
{
    if (inPrintout_)
        return true;
    pdfPrintout_ = toPdf_;
    pdfPages_ = 0;
    if (pdfPrintout_) {
        painter_ = std::make_unique<QPainter>();
        if (printer_->outputFileName().isEmpty() || !painter_->begin(printer_.get())) {
            painter_.reset();
            return false;
        }
    } else if (!holdsChosenPrinter()) {
        return false;
    }
    inPrintout_ = true;
    return true;
}

bool QtPrinter::endPrintout()
{
    if (!inPrintout_)
        return true;
    inPrintout_ = false;
    bool ok = true;
    if (pdfPrintout_ && painter_) {
        ok = painter_->end();
        painter_.reset();
    }
    return ok;
}

bool QtPrinter::beginJob()
{
    if (!inPrintout_) {
        if (!beginPrintout())
            return false;
        ownPrintout_ = true;
    }
    if (pdfPrintout_) {
        // The first page comes with the file; every further job is a new page.
        if (pdfPages_++ > 0 && !printer_->newPage())
            return false;
    } else {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(printer_.get())) {
            painter_.reset();
            return false;
        }
    }
    applyFont();
    return true;
}

bool QtPrinter::endJob()
{
    bool ok = painter_ != nullptr;
    if (!pdfPrintout_ && painter_) {
        ok = painter_->end() && serverTookTheJob();
        painter_.reset();
    }
    if (ownPrintout_) {
        ownPrintout_ = false;
        ok = endPrintout() && ok;
    }
    return ok;
}

void QtPrinter::setFont(const PrintFont& font)
{
    font_ = qFont(font);
    // Pixels are screen pixels: on paper the font keeps its size in inches.
    if (font.pixelSize > 0)
        font_.setPointSizeF(font.pixelSize * 72.0 / kScreenPixelsPerInch);
    applyFont();
}

void QtPrinter::applyFont()
{
    if (painter_ && painter_->isActive())
        painter_->setFont(font_);
}

int QtPrinter::textHeight(std::string_view)
{
    return QFontMetrics(font_, printer_.get()).height();
}

int QtPrinter::textWidth(std::string_view text)
{
    return QFontMetrics(font_, printer_.get()).horizontalAdvance(toQ(text));
}

void QtPrinter::textOut(int x, int y, std::string_view text)
{
    if (!painter_ || !painter_->isActive())
        return;
    painter_->drawText(x, y + painter_->fontMetrics().ascent(), toQ(text));
}

void QtPrinter::drawLine(int x1, int y1, int x2, int y2)
{
    if (!painter_ || !painter_->isActive())
        return;
    painter_->setPen(QPen(Qt::black, 0));
    painter_->drawLine(x1, y1, x2, y2);
}

void QtPrinter::drawRectangle(int left, int top, int right, int bottom)
{
    if (!painter_ || !painter_->isActive())
        return;
    painter_->setPen(QPen(Qt::black, 0));
    painter_->setBrush(Qt::white);
    // The rectangle covers left..right-1 and top..bottom-1, as the
    // class library's canvas drew it.
    painter_->drawRect(left, top, right - left - 1, bottom - top - 1);
}

int QtPrinter::pixelsPerInch() const
{
    return printer_->resolution();
}

int QtPrinter::printableWidth() const
{
    return static_cast<int>(std::lround(printer_->pageRect(QPrinter::DevicePixel).width()));
}

int QtPrinter::printableHeight() const
{
    return static_cast<int>(std::lround(printer_->pageRect(QPrinter::DevicePixel).height()));
}

std::string QtPrinter::name() const
{
    if (toPdf_)
        return pathFromQ(printer_->outputFileName());
    if (!requestedPrinter_.empty())
        return requestedPrinter_;
    const QString fallback = QPrinterInfo::defaultPrinterName();
    return fallback.isEmpty() ? std::string("the default printer") : fromQ(fallback);
}

QtPrinter& programPrinter()
{
    static QtPrinter printer;
    return printer;
}

Printer& currentPrinter()
{
    if (Printer* installed = installedPrinter())
        return *installed;
    return programPrinter();
}

PrintFont printFont(const QFont& font)
{
    PrintFont out;
    out.family = fromQ(font.family());
    if (font.pixelSize() > 0)
        out.pixelSize = font.pixelSize();
    else
        out.pointSize = font.pointSizeF();
    out.bold = font.bold();
    out.italic = font.italic();
    out.fixedPitch = font.fixedPitch();
    return out;
}

QFont qFont(const PrintFont& font)
{
    QFont out(toQ(font.family));
    if (font.pixelSize > 0)
        out.setPixelSize(font.pixelSize);
    else if (font.pointSize > 0)
        out.setPointSizeF(font.pointSize);
    out.setBold(font.bold);
    out.setItalic(font.italic);
    out.setFixedPitch(font.fixedPitch);
    if (font.fixedPitch)
        out.setStyleHint(QFont::Monospace);
    return out;
}

PrinterSetupDialog::PrinterSetupDialog(QWidget* owner) : QObject(owner), owner_(owner)
{
}

bool PrinterSetupDialog::Execute()
{
    return programPrinter().setup(owner_);
}

} // namespace platform
