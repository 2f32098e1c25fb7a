/*
 * Builds the run/stop and reference examples window the first time it is shown. One button group
 * holds a radio per example from TerminalExamples(), split into a run/stop box and a reference
 * box. Beside it is a stacked widget whose page for each example sits at that example's tag. A
 * click passes the tag to the controller, and the stack then shows the controller's page.
 * fillTexts rebuilds each page's settings lines at build time and at every showing.
 */
#include "app/dialogs/TTerminalConnections.h"

#include "app/dialogs/LandscapePagePrint.h"
#include "app/dialogs/WiringPicture.h"
#include "foundation/KroUiHelper.h"
#include "platform/HelpKey.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using q740::TerminalConnectionsController;
using q740::TerminalExample;

namespace {

// The button is appended to bar->layout(), so the bar must already have a layout. buildContents
// creates the QHBoxLayout on m_buttonMenu before calling this. Auto-default is off, so Enter does
// not press the button.
QPushButton *addButton(QWidget *bar, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QPushButton(caption, bar);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    bar->layout()->addWidget(button);
    return button;
}

// Starts from the label's own font, scales it with ScaledFont (1.4 for page captions, 1.1 for
// headings here), then makes it bold.
QLabel *boldLabel(const QString &name, const QString &text, qreal scale, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = ScaledFont(label->font(), scale);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TTerminalConnections::TTerminalConnections(QWidget *parent, q740::EditDialogHooks hooks, q740::IPrompt &prompt)
    : DeferredDialog(parent), m_controller(std::move(hooks)), m_prompt(prompt)
{
    setObjectName(QStringLiteral("TerminalConnections"));
    setWindowTitle(QString::fromLatin1(TerminalConnectionsController::kCaption));
    setModal(true);
    resize(1020, 600); // the size callers see before the first show
}

void TTerminalConnections::buildContents()
{
    // The choices: the ways of starting the drive, then the ways of giving it its reference.
    auto *choices = new QWidget(this);
    auto *choiceLayout = new QVBoxLayout(choices);
    choiceLayout->setContentsMargins(0, 0, 0, 0);
    // One group spans both boxes, and QButtonGroup is exclusive by default. Checking a reference
    // example therefore unchecks the run/stop one, and only one radio in the window is ever
    // checked.
    m_selection = new QButtonGroup(this);
    // Two passes over the same example list: first the run/stop examples go into their box, then
    // the reference ones go into theirs, each in list order.
    for (const bool runStop : {true, false}) {
        auto *group = new QGroupBox(QString::fromLatin1(runStop ? TerminalConnectionsController::kRunStopGroup
                                                                : TerminalConnectionsController::kReferenceGroup),
                                    choices);
        group->setObjectName(QLatin1String(runStop ? "RunStopGroup" : "ReferenceGroup"));
        auto *groupLayout = new QVBoxLayout(group);
        for (const TerminalExample &example : q740::TerminalExamples()) {
            if (example.RunStop != runStop)
                continue;
            auto *radio = new QRadioButton(QString::fromLatin1(example.Caption), group);
            radio->setObjectName(QLatin1String(example.RadioName));
            radio->setProperty("Tag", example.Tag);
            // A hidden example still gets a button and an id in the group, and it still gets a
            // page. The controller can therefore select it, but the user cannot click it.
            radio->setVisible(!example.Hidden);
            // The button's id is the tag, so idClicked hands SelectionClick the same number that
            // indexes the pages.
            m_selection->addButton(radio, example.Tag);
            groupLayout->addWidget(radio);
        }
        choiceLayout->addWidget(group);
    }
    choiceLayout->addStretch(1);
    connect(m_selection, &QButtonGroup::idClicked, this, &TTerminalConnections::SelectionClick);

    // One page per example, by its tag; the tabs are not shown.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("FeedbackPageControl"));
    // Each page is inserted at its tag. QStackedWidget appends when the index is past the end, so
    // a page's index equals its tag only when tags run 0, 1, 2… in list order. fillTexts and the
    // page changes rely on that.
    for (const TerminalExample &example : q740::TerminalExamples())
        m_pages->insertWidget(example.Tag, buildPage(example));

    m_buttonMenu = new QWidget(this);
    m_buttonMenu->setObjectName(QStringLiteral("ButtonMenu"));
    auto *bar = new QHBoxLayout(m_buttonMenu);
    bar->setContentsMargins(0, 0, 0, 0);
    QPushButton *print = addButton(m_buttonMenu, "BitBtn1", QStringLiteral("&Print Page"), QStringLiteral("Print page contents"));
    QPushButton *help = addButton(m_buttonMenu, "Help", QStringLiteral("&Help"), QStringLiteral("Get Help!"));
    bar->addStretch(1);
    QPushButton *close = addButton(m_buttonMenu, "CloseB", QStringLiteral("&Close"), QString());
    connect(print, &QPushButton::clicked, this, &TTerminalConnections::BitBtn1Click);
    connect(help, &QPushButton::clicked, this, &TTerminalConnections::HelpClick);
    q740::bindHelpKey(help);
    connect(close, &QPushButton::clicked, this, &TTerminalConnections::CloseBClick);

    auto *body = new QHBoxLayout;
    body->addWidget(choices, 0);
    body->addWidget(m_pages, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(m_buttonMenu);

    // On a show that builds the window, showEvent's fillTexts runs before the base class builds,
    // while m_pages is still null, so it returns early. This call fills the new pages.
    fillTexts();
    // The controller's page must be one of the examples' tags; button() returns null for any other
    // id.
    m_selection->button(m_controller.page())->setChecked(true);
    m_pages->setCurrentIndex(m_controller.page());
    resize(1020, 600); // again, now that the layout holds the pages
}

QWidget *TTerminalConnections::buildPage(const TerminalExample &example)
{
    // The page is made without a parent. Inserting it into the stack reparents it, and the stack
    // then owns it.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Page%1").arg(example.Tag));
    page->setProperty("Caption", QString::fromLatin1(example.PageCaption));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(boldLabel(QStringLiteral("PageCaption"), QString::fromLatin1(example.PageCaption), 1.4, page));
    auto *picture = new WiringPicture(example.Wiring, page);
    picture->setObjectName(QStringLiteral("Picture"));
    layout->addWidget(picture, 1);
    layout->addWidget(boldLabel(QStringLiteral("Heading"), TerminalConnectionsController::Heading(example.Tag), 1.1, page));
    // The settings are written by fillTexts, from the tables in force when the window is shown.
    auto *texts = new QWidget(page);
    // fillTexts finds this container by the name Texts, so the name must stay.
    texts->setObjectName(QStringLiteral("Texts"));
    auto *textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(texts);
    return page;
}

void TTerminalConnections::fillTexts()
{
    // Before buildContents there are no pages. The texts are written when the window is built.
    if (!m_pages)
        return;
    for (const TerminalExample &example : q740::TerminalExamples()) {
        // Pages are looked up by tag. A missing page, or one without a Texts child, is skipped.
        QWidget *page = m_pages->widget(example.Tag);
        auto *texts = page ? page->findChild<QWidget *>(QStringLiteral("Texts")) : nullptr;
        if (!texts)
            continue;
        // Only the container's direct child labels are deleted, and the layout forgets them as
        // they are destroyed. Each call therefore replaces the old lines instead of adding to
        // them.
        qDeleteAll(texts->findChildren<QLabel *>(Qt::FindDirectChildrenOnly));
        int line = 0;
        for (const QString &text : q740::ExampleTexts(example)) {
            auto *label = new QLabel(text, texts);
            label->setObjectName(QStringLiteral("Text%1").arg(line++));
            // Plain text, so characters such as < in a setting show as typed and are not read as
            // markup.
            label->setTextFormat(Qt::PlainText);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            label->setWordWrap(true);
            texts->layout()->addWidget(label);
        }
    }
}

void TTerminalConnections::showEvent(QShowEvent *event)
{
    // The selection (software version, control mode) may have changed since the last opening.
    fillTexts();
    DeferredDialog::showEvent(event);
}

void TTerminalConnections::SelectionClick(int tag)
{
    // This handler is public and can run before the first show, when m_pages would still be null.
    ensureBuilt();
    m_controller.SelectionClick(tag);
    m_pages->setCurrentIndex(m_controller.page());
    resize(1020, 600); // again, now that the layout holds the pages
}

void TTerminalConnections::BitBtn1Click()
{
    // Builds first, so m_buttonMenu exists even when printing is asked for before the window was
    // ever shown.
    ensureBuilt();
    q740::PrintLandscapePage(m_controller.hooks(), this, m_buttonMenu, m_prompt);
}

void TTerminalConnections::HelpClick()
{
    m_controller.HelpClick();
}

void TTerminalConnections::CloseBClick()
{
    // Closing only rejects; the window changes no parameter, so there is nothing to keep.
    reject();
}
