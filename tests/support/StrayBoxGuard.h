#pragma once

#include <QObject>

class QMenu;

namespace q740::test {

// Fails the running test when a box or a modal window opens inside a wait of a step on the line,
// where it would hold the line until answered: through the prompt service (a question, a file
// dialog) or shown by a window itself; so does a menu run there in an event loop of its own
// (QMenu::exec), which holds the step until it closes. A message that needs no answer waits for
// the step's end instead and fails nothing, and a menu that pops up holds nothing. Every test
// program installs it in its main.
class StrayBoxGuard : public QObject
{
public:
    StrayBoxGuard();
    ~StrayBoxGuard() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchMenu(QMenu *menu);
};

} // namespace q740::test
