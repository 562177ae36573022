/*
 * Shows a fixed disclaimer in a dialog made of a menu bar with a Close action, a sunken horizontal
 * rule and a plain-text memo. The memo holds a heading padded with blanks so that it looks
 * centred, a blank line and the paragraphs. The global FDisclam points at the latest dialog built;
 * its destructor clears it only while it still points there. execDisclaimer runs a dialog on its
 * own stack and exposes it through the caller's pointer only while the modal run lasts.
 */
#include "datasheet/forms/tf_disclam.h"

#include <QAction>
#include <QFrame>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/qt/modal.h"

TFDisclam* FDisclam = nullptr;

namespace {

// Used both for the dialog's first size and for centring the heading, so the centring follows this
// width and not a later size of the window.
constexpr int kWidth = 468;
constexpr int kHeight = 300;

const char* const kHeading = "DISCLAIMER";
const char* const kParagraphs = "This program and its supporting information are furnished by the "
                                "Quarndale Geomark Bureau, the public body that owns them, without any "
                                "warranty, express or implied, as to their accuracy, completeness, "
                                "reliability or suitability for any purpose.\n"
                                "\n"
                                "The Bureau accepts no liability of any kind for any use made of the "
                                "program or its information. The program must not be the sole basis for "
                                "solving a problem whose incorrect solution could result in injury to "
                                "persons or damage to property.\n"
                                "\n"
                                "The program is the property of the Bureau. By accepting it the recipient "
                                "agrees not to claim any proprietary rights in it and not to present it "
                                "as anything other than the Bureau's program.\n";

// A plain memo has no paragraph alignment: the heading is centred with
// blanks for the memo's font across the window's width.
QString centredHeading(const QPlainTextEdit& memo)
{
    const QFontMetrics metrics(memo.font());
    // The free width is the window width less both frame sides, both document margins and the
    // heading: with a frame of 1 and a margin of 4, 468 − 2 − 8 = 458, and a 100-pixel heading
    // leaves 358.
    const int room = kWidth - 2 * memo.frameWidth() - 2 * static_cast<int>(memo.document()->documentMargin()) -
                     metrics.horizontalAdvance(QString::fromLatin1(kHeading));
    // Half the free width in blanks: 358 / 2 / 4 gives 44 blanks for a 4-pixel space. The inner
    // max avoids dividing by zero; the outer one gives no blanks when the heading is wider than
    // the room.
    const int blanks = std::max(0, room / 2 / std::max(1, metrics.horizontalAdvance(QLatin1Char(' '))));
    return QString(blanks, QLatin1Char(' ')) + QString::fromLatin1(kHeading);
}

} // namespace

TFDisclam::TFDisclam(QWidget* owner) : QDialog(owner)
{
    FDisclam = this;
    setWindowTitle(QStringLiteral("DISCLAIMER"));
    resize(kWidth, kHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Close1 = MainMenu1->addAction(QStringLiteral("Close"));
    Close1->setObjectName(QStringLiteral("Close1"));
    connect(Close1, &QAction::triggered, this, [this] { Close1Click(); });
    layout->setMenuBar(MainMenu1);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    layout->addWidget(Bevel1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // The memo must exist before its text is set, because the padding is measured with its font,
    // frame and margin.
    Memo1->setPlainText(centredHeading(*Memo1) + QStringLiteral("\n\n") + QString::fromLatin1(kParagraphs));
    layout->addWidget(Memo1, 1);
}

TFDisclam::~TFDisclam()
{
    // Only clears the global if no later dialog has taken it over.
    if (FDisclam == this)
        FDisclam = nullptr;
}

void TFDisclam::Close1Click()
{
    close();
}

void execDisclaimer(QWidget& owner, TFDisclam*& form)
{
    // Lives on this stack frame, so the pointer given to the caller is valid only until execModal
    // returns.
    TFDisclam disclaimer(&owner);
    form = &disclaimer;
    platform::execModal(disclaimer);
    // Reset so that the caller's pointer never outlives the dialog.
    form = nullptr;
}
