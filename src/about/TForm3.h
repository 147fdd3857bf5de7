#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace vitaro {

class ClickableLabel;
class Dialogs;

// The About window: the product's title and purpose, the logo (a click opens the download
// address) and the support link (a click starts a mail). Shown modally, kept for the run.
// Device pixels per design pixel in the logo's picture.
inline constexpr double kLogoPixelRatio = 4.0;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(Dialogs& dialogs, QWidget* parent = nullptr);

    QFrame* Bevel1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    ClickableLabel* Image1 = nullptr;
    ClickableLabel* Label4 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // Opening can fail (no browser, no mail program): nothing is reported, the window stays.
    void Image1Click();
    void Label1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The logo's picture is read when the window is first shown: the window is made with the
    // main window, and reading the picture took a tenth of the program's start.
    void showLogo();

    Dialogs& dialogs_;
};

} // namespace vitaro
