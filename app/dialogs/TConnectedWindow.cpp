/*
 * Builds the stay-on-top "Connected?" window and routes its buttons through ConnectionQuestion,
 * which holds the two question texts and the answer. The texts are stored before the modal
 * showing, FormShow copies them into the labels, and the button pressed records its answer before
 * the window closes.
 */
#include "app/dialogs/TConnectedWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TConnectedWindow::TConnectedWindow(QWidget *parent)
    : DialogShell(QStringLiteral("ConnectedWindow"), ConnectionQuestion::kCaption, 420, parent)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);

    QVBoxLayout *layout = contents();
    m_Comment = new QLabel(this);
    m_Comment->setObjectName(QStringLiteral("Comment"));
    m_Comment->setWordWrap(true);
    layout->addWidget(m_Comment);
    // The second line and its "Note:" are kept but not shown.
    auto *note = new QLabel(QStringLiteral("Note:"), this);
    note->setVisible(false);
    m_Comment2 = new QLabel(this);
    m_Comment2->setObjectName(QStringLiteral("Comment2"));
    m_Comment2->setVisible(false);
    layout->addWidget(note);
    layout->addWidget(m_Comment2);

    addButton(QStringLiteral("&Yes"), QStringLiteral("YesBtn"), &TConnectedWindow::YesBtnClick)
        ->setToolTip(ConnectionQuestion::kYesHint);
    addButton(QStringLiteral("&No"), QStringLiteral("CancelBtn"), &TConnectedWindow::CancelBtnClick)
        ->setToolTip(ConnectionQuestion::kNoHint);
}

int TConnectedWindow::Ask(const QString &comment, const QString &comment2)
{
    // The texts must be stored before ShowModal, because FormShow reads them from the controller
    // when the window appears.
    setQuestion(comment, comment2);
    ShowModal();
    return Answer();
}

void TConnectedWindow::FormShow()
{
    const ConnectionQuestionTexts texts = m_controller.show();
    m_Comment->setText(texts.Comment);
    m_Comment2->setText(texts.Comment2);
}

void TConnectedWindow::YesBtnClick()
{
    // yes() comes before accept(), so Answer() already holds the Yes answer when ShowModal
    // returns.
    m_controller.yes();
    accept();
}

void TConnectedWindow::CancelBtnClick()
{
    m_controller.no();
    reject();
}
