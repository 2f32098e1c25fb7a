/*
 * Builds the modal link error dialog and turns its three buttons into one answer. The constructor
 * lays out a red band, a word-wrapped message and Retry, Abort and Ignore buttons. Each button's
 * handler sets ErrFormRetry or ErrFormIgnore and then closes the dialog with accept or reject. Ask
 * clears both flags, fills in the message, runs the dialog modally and maps the flags to an
 * action, with Ignore checked before Retry.
 */
#include "link/ErrForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TErrForm::TErrForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ErrForm"));
    setWindowTitle(QStringLiteral("Error Detected"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto *band = new QLabel(QStringLiteral("Communication Error"), this);
    band->setObjectName(QStringLiteral("ErrTitle"));
    band->setAlignment(Qt::AlignCenter);
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("background-color: #C00000; color: white; font-weight: bold; padding: 6px;"));

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("ErrMes2"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setMinimumWidth(320);

    m_retry = new QPushButton(QStringLiteral("&Retry"), this);
    m_retry->setObjectName(QStringLiteral("RetryBtn"));
    m_retry->setToolTip(QStringLiteral("Send command again"));
    m_abort = new QPushButton(QStringLiteral("&Abort"), this);
    m_abort->setObjectName(QStringLiteral("AbortBtn"));
    m_abort->setToolTip(QStringLiteral("Abort transmission"));
    m_ignore = new QPushButton(QStringLiteral("&Ignore"), this);
    m_ignore->setObjectName(QStringLiteral("IgnoreBtn"));
    m_ignore->setToolTip(QStringLiteral("Ignore error and continue"));
    // Auto-default is off for every button, so Enter presses only Retry, the one default button,
    // whichever button has focus.
    for (QPushButton *button : {m_retry, m_abort, m_ignore})
        button->setAutoDefault(false);
    m_retry->setDefault(true);

    connect(m_retry, &QPushButton::clicked, this, [this] {
        ErrFormRetry = true;
        accept();
    });
    connect(m_abort, &QPushButton::clicked, this, [this] {
        ErrFormRetry = false;
        reject();
    });
    connect(m_ignore, &QPushButton::clicked, this, [this] {
        ErrFormIgnore = true;
        accept();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_retry);
    buttons->addWidget(m_abort);
    buttons->addWidget(m_ignore);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addSpacing(8);
    layout->addWidget(m_message);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // A fixed-size constraint keeps the dialog at its layout's size hint, so it fits each message
    // and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TErrForm::~TErrForm() = default;

TKroModbus_ErrorEventAction TErrForm::Ask(const QString &message, bool allowIgnore)
{
    // The flags are cleared before the visibility check, so a refused call also leaves both false,
    // matching the meaAbort it returns.
    ErrFormRetry = false;
    ErrFormIgnore = false;
    // The link runs one request at a time, so the dialog is never asked while it is shown; if it
    // were, the second request ends as Abort instead of stacking a second modal loop.
    if (isVisible())
        return meaAbort;
    m_message->setText(message);
    // This is set on every call because the same dialog is reused by requests that differ in
    // whether Ignore is allowed.
    m_ignore->setEnabled(allowIgnore);
    // Escape and the close box reject the dialog without a button: that is Abort.
    exec();
    if (ErrFormIgnore)
        return meaIgnore;
    return ErrFormRetry ? meaRetry : meaAbort;
}
