#pragma once

#include <QToolButton>

namespace q740 {

// A button of the ribbon showing one QAction: large (32-pixel icon, caption in up to two
// lines under it), small (16-pixel icon, caption beside it) or quick-access (icon only).
// The caption is the action's text without mnemonics, so no button makes an Alt shortcut
// of its own; the tool tip shows caption, shortcut and the action's hint.
class RibbonButton : public QToolButton
{
    Q_OBJECT

public:
    enum class Size { Large, Small, QuickAccess };

    static constexpr int kLargeHeight = 68;
    static constexpr int kSmallHeight = 22;

    RibbonButton(QAction *action, Size size, QWidget *parent = nullptr);

    Size buttonSize() const { return m_size; }
    // The caption as painted (one or two lines for a large button).
    QStringList captionLines() const;
    // The rich text of the tool tip.
    QString toolTipText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void actionEvent(QActionEvent *event) override;

private:
    QString caption() const;

    Size m_size;
};

} // namespace q740
