#pragma once

// The "Triggering" dialog: trigger channel, edge and level with single-shot triggering. It is made
// at start with the trigger unit's values and no command shows it; the trend recorder triggers
// from its own set-up page.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace q740 {

class TTrg : public QDialog
{
    Q_OBJECT

public:
    explicit TTrg(QWidget *parent = nullptr);

    QComboBox *TrigChannel = nullptr; // "Auto", "Sig 1".."Sig 6"
    QComboBox *TrigEdge = nullptr;    // "Rise", "Fall"
    QLineEdit *TrigLevel = nullptr;
    QCheckBox *SingleShot = nullptr;
    QPushButton *Accept = nullptr;
};

} // namespace q740
