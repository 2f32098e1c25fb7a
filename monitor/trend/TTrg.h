#pragma once

// The "Triggering" dialog: trigger channel, edge and level with single-shot triggering. It is made
// at start with the trigger unit's values and no command shows it; the trend recorder triggers
// from its own set-up page.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

struct TriggerUnitState;

namespace q740 {

class TTrg : public QDialog
{
    Q_OBJECT

public:
    // trigger: the trigger unit's state, whose values the dialog starts with.
    explicit TTrg(const TriggerUnitState &trigger, QWidget *parent = nullptr);

    QComboBox *TrigChannel = nullptr; // "Auto", "Sig 1".."Sig 6"
    QComboBox *TrigEdge = nullptr;    // "Rise", "Fall"
    QLineEdit *TrigLevel = nullptr;
    QCheckBox *SingleShot = nullptr;
    QPushButton *Accept = nullptr;
};

} // namespace q740
