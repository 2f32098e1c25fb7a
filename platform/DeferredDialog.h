#pragma once

#include <QDialog>

namespace q740 {

// A long-lived dialog made at start-up whose controls are built only when it is first shown (or
// when a caller asks for them): most such windows are never opened in a session, and building
// their widget trees up front delays the main window's first frame. What the window's creation
// must do at once (its name, caption, controller and hooks) stays in the constructor.
class DeferredDialog : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

    // Builds the controls now, once; later calls do nothing.
    void ensureBuilt();
    bool isBuilt() const { return m_built; }

    void setVisible(bool visible) override;

protected:
    // Builds the window's controls and shows the controller's state in them.
    virtual void buildContents() = 0;

private:
    bool m_built = false;
};

} // namespace q740
