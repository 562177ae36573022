#include "platform/qt/message_box_notices.h"

#include "platform/qt/modal.h"
#include "platform/qt/text.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {

// Runs the box over the active window; returns the button clicked.
QMessageBox::StandardButton runBox(std::string_view caption, std::string_view text,
                                   QMessageBox::StandardButtons buttons)
{
    // A notice names files by their bytes: its text reads as the names read
    // everywhere else (datasheet and typed text, 8-bit, read alike).
    QString body = nameToQ(text);
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::NoIcon, nameToQ(caption), body, buttons, QApplication::activeWindow());
    // Data texts may hold '<' or '&'; they are never markup.
    box.setTextFormat(Qt::PlainText);
    execModal(box);
    return box.standardButton(box.clickedButton());
}

} // namespace

void MessageBoxNotices::notice(std::string_view caption, std::string_view text)
{
    runBox(caption, text, QMessageBox::Ok);
}

bool MessageBoxNotices::ask(std::string_view caption, std::string_view text)
{
    return runBox(caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void installMessageBoxNotices()
{
    static MessageBoxNotices sink;
    setNotices(&sink);
}

} // namespace platform
