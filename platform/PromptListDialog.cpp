/*
 * Builds a dialog from a PromptListRequest: icon and text in one row, the lines in a read-only
 * unwrapped box sized to them, then a button box with Copy and the requested buttons. Each
 * requested button stores its PromptButton in m_answer and closes the dialog. m_answer starts as
 * the close answer, so closing by the frame or Escape returns that, and run shows the dialog
 * modally and returns m_answer.
 */
#include "platform/PromptListDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace q740 {

namespace {

struct ButtonCaption
{
    PromptButton button;
    const char *caption;
    QDialogButtonBox::ButtonRole role;
};

// The order here is the order buttons are added to the box, and the order closeAnswer searches
// when neither Cancel nor No was requested.
constexpr ButtonCaption kButtons[] = {
    {PromptButton::Yes, "&Yes", QDialogButtonBox::YesRole},
    {PromptButton::Ok, "OK", QDialogButtonBox::AcceptRole},
    {PromptButton::No, "&No", QDialogButtonBox::NoRole},
    {PromptButton::Retry, "&Retry", QDialogButtonBox::AcceptRole},
    {PromptButton::Ignore, "&Ignore", QDialogButtonBox::AcceptRole},
    {PromptButton::Abort, "&Abort", QDialogButtonBox::RejectRole},
    {PromptButton::Cancel, "Cancel", QDialogButtonBox::RejectRole},
};

// Information and None share the information picture; the constructor adds no picture at all for
// None.
QStyle::StandardPixmap iconOf(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Warning: return QStyle::SP_MessageBoxWarning;
    case PromptIcon::Error: return QStyle::SP_MessageBoxCritical;
    case PromptIcon::Question: return QStyle::SP_MessageBoxQuestion;
    case PromptIcon::Information:
    case PromptIcon::None: break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// What closing the window without a button means.
PromptButton closeAnswer(PromptButtons buttons)
{
    if (buttons.testFlag(PromptButton::Cancel))
        return PromptButton::Cancel;
    if (buttons.testFlag(PromptButton::No))
        return PromptButton::No;
    // With neither Cancel nor No requested, the first requested button in kButtons order answers,
    // so Retry with Ignore gives Retry; no buttons at all gives Ok.
    for (const ButtonCaption &b : kButtons) {
        if (buttons.testFlag(b.button))
            return b.button;
    }
    return PromptButton::Ok;
}

} // namespace

PromptListDialog::PromptListDialog(const PromptListRequest &request, const QString &caption, QWidget *parent)
    : QDialog(parent)
    , m_answer(closeAnswer(request.message.buttons))
{
    setObjectName(QStringLiteral("PromptListDialog"));
    setWindowTitle(request.message.title.isEmpty() ? caption : request.message.title);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    if (request.message.icon != PromptIcon::None) {
        auto *icon = new QLabel(this);
        icon->setPixmap(style()->standardIcon(iconOf(request.message.icon)).pixmap(32, 32));
        icon->setAlignment(Qt::AlignTop);
        top->addWidget(icon);
    }
    // Carriage returns become line breaks, so text using "\r" alone still breaks its lines in the
    // label.
    auto *text = new QLabel(QString(request.message.text).replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
    text->setObjectName(QStringLiteral("PromptText"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(text, 1);
    layout->addLayout(top);

    m_lines = new QPlainTextEdit(this);
    m_lines->setObjectName(QStringLiteral("PromptLines"));
    m_lines->setReadOnly(true);
    m_lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_lines->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_lines->setPlainText(request.lines.join(QLatin1Char('\n')));
    const QFontMetrics metrics(m_lines->font());
    int widest = 0;
    for (const QString &line : request.lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // The width fits the widest line plus 40 px, kept between 360 and 900 px: a longest line of
    // 500 px gives 540.
    m_lines->setMinimumWidth(qBound(360, widest + 40, 900));
    // The height shows one line more than the list, kept between 4 and 16 lines: 2 lines give 4
    // rows, 30 give 16.
    m_lines->setMinimumHeight(metrics.lineSpacing() * int(qBound(qsizetype(4), request.lines.size() + 1, qsizetype(16))));
    layout->addWidget(m_lines, 1);

    auto *box = new QDialogButtonBox(this);
    auto *copy = box->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("PromptCopy"));
    // Copy is not auto-default, so Enter never copies; it neither closes the dialog nor changes
    // m_answer.
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, [lines = request.lines] {
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    });
    for (const ButtonCaption &b : kButtons) {
        if (!request.message.buttons.testFlag(b.button))
            continue;
        // A caption the request gives for this button replaces the built-in one.
        const QString own = request.buttonText(b.button);
        QPushButton *button = box->addButton(own.isEmpty() ? QString::fromLatin1(b.caption) : own, b.role);
        button->setObjectName(QStringLiteral("PromptButton%1").arg(int(b.button)));
        button->setAutoDefault(false);
        if (b.button == request.message.defaultButton)
            button->setDefault(true);
        // Every requested button closes with Accepted, whatever its role, so the pressed button is
        // known from m_answer only.
        connect(button, &QPushButton::clicked, this, [this, answer = b.button] {
            m_answer = answer;
            done(QDialog::Accepted);
        });
    }
    layout->addWidget(box);
}

PromptButton PromptListDialog::run()
{
    exec();
    return m_answer;
}

} // namespace q740
