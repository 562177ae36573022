/*
 * Runs the "Existing Files" dialog that checks a split's output directory before the split writes.
 * CheckExistingFiles lists the pieces already in FOutDir's directory and, if there are any, shows
 * them modally. The user either deletes them or cancels. Proceed tells the caller what to do: 1
 * means go on, 0 means stop.
 */
#include "morvane/tf_out_exist.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "morvane/core/output_pieces.h"
#include "morvane/tf_out_dir.h"
#include "platform/notices.h"
#include "platform/qt/form_parts.h"
#include "platform/qt/memo.h"
#include "platform/qt/modal.h"

TFOutExist* FOutExist = nullptr;

TFOutExist::TFOutExist(QWidget* parent) : QDialog(parent)
{
    FOutExist = this;
    setWindowTitle(QStringLiteral("Existing Files"));
    resize(330, 320);
    // Proceed starts at 1, so a check that finds nothing lets the run go on.
    Proceed = 1;

    auto* layout = new QVBoxLayout(this);
    Panel1 = platform::newRaisedPanel(QStringLiteral("Output Files already exist"), this);
    layout->addWidget(Panel1);
    ExistMemo = new QPlainTextEdit(this);
    ExistMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(ExistMemo, 1);
    auto* buttons = new QHBoxLayout;
    OkDelete = new QPushButton(QStringLiteral("Delete above files"), this);
    CancelRun = new QPushButton(QStringLiteral("Cancel Run"), this);
    OkDelete->setAutoDefault(false);
    CancelRun->setAutoDefault(false);
    buttons->addWidget(OkDelete);
    buttons->addWidget(CancelRun);
    layout->addLayout(buttons);
    connect(OkDelete, &QPushButton::clicked, this, [this] { OkDeleteClick(); });
    connect(CancelRun, &QPushButton::clicked, this, [this] { CancelRunClick(); });
}

TFOutExist::~TFOutExist()
{
    if (FOutExist == this)
        FOutExist = nullptr;
}

void TFOutExist::CheckExistingFiles(int mode)
{
    // Reset on every call, so an earlier cancel does not carry over into this run.
    Proceed = 1;
    ExistMemo->clear();
    // The directory and the listed names are kept for OkDeleteClick, which works from them after
    // the dialog has opened.
    directory_ = FOutDir->GetOutDir();
    listed_ = morvane::listPieces(directory_, mode);
    // No existing pieces: the dialog is never shown and Proceed stays 1.
    if (listed_.empty())
        return;
    platform::setMemoNames(*ExistMemo, listed_);
    // Closing the window otherwise than by "Delete above files" cancels the run.
    if (platform::execModal(*this) != QDialog::Accepted)
        Proceed = 0;
}

void TFOutExist::OkDeleteClick()
{
    // The deletion gets both the memo's current lines and the list first shown; if it fails,
    // Proceed becomes 0, and the accepted dialog still stops the run.
    const bool deleted =
        morvane::deleteListedPieces(directory_, platform::memoNames(*ExistMemo), listed_, platform::notices());
    Proceed = deleted ? 1 : 0;
    accept();
}

void TFOutExist::CancelRunClick()
{
    // Proceed becomes 0 before reject, though CheckExistingFiles would also set 0 for any result
    // other than Accepted.
    Proceed = 0;
    reject();
}
