#pragma once
// The window shown while the program starts: a picture with the product name
// and the version. A click on the picture brings the main window at once.
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

class QLabel;

class frmSplash : public QWidget {
public:
    // `showMainWindow` loads and shows the main window (the picture's click).
    explicit frmSplash(std::function<void()> showMainWindow, QWidget* parent = nullptr);

    // Fills the two labels.
    void Form_Load();
    void Picture1_Click();

    // "Version 3.1.27"
    static std::string VersionText(std::string_view version);
    // The executable name with every capital "E" as "€".
    static std::string ProductName(std::string_view exeName);

private:
    QLabel* Picture1 = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblVersion = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::function<void()> showMainWindow_;
    bool pressed_ = false;
};
