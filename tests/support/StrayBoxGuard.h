#pragma once

#include <QObject>

namespace q740::test {

// Fails the running test when a box or a modal window opens inside a wait of a step on the line,
// where it would hold the line until answered: through the prompt service (a question, a file
// dialog) or shown by a window itself. A message that needs no answer waits for the step's end
// instead and fails nothing. Every test program installs it in its main.
class StrayBoxGuard : public QObject
{
public:
    StrayBoxGuard();
    ~StrayBoxGuard() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace q740::test
