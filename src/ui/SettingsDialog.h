// The modal settings dialog: colour scheme, file name pattern with a live example, where the
// PDFs go and the conversion switches; confirming checks the input, stores it and saves it.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TSettingsForm : public QDialog {
    Q_OBJECT

public:
    explicit TSettingsForm(QWidget* parent = nullptr);

    // Creates the controls and fills them from the settings.
    void Build();

    QComboBox* CbSkin = nullptr;
    QLineEdit* EdPattern = nullptr;
    QLineEdit* EdDir = nullptr;
    QLabel* LblPreview = nullptr;
    QRadioButton* RbBeside = nullptr;
    QRadioButton* RbFolder = nullptr;
    QPushButton* BtnDir = nullptr;
    QCheckBox* ChkOverwrite = nullptr;
    QCheckBox* ChkOpen = nullptr;
    QCheckBox* ChkOriginal = nullptr;
    QCheckBox* ChkPartial = nullptr;
    QCheckBox* ChkGiroCode = nullptr;

private:
    void UpdatePreview();
    void UpdateDirEnabled();
    void ChooseFolder();
    void Confirm();
};

// Shows the settings dialog; true when the user confirmed it (the settings are then saved).
bool EditSettings(QWidget* parent = nullptr);
