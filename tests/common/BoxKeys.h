#pragma once
// Keys typed on the program's real message boxes: the key goes to the
// control that holds the focus as the box shows, as a user's would.
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

namespace testenv {

// Answers each of the next boxes in turn: a key (Qt::Key_Return, ...) typed
// on the control with the focus, or a click on the button named (cmdYes).
struct BoxAnswer {
    int key = 0;
    const char* click = nullptr;
};

class BoxKeys : public QObject {
public:
    explicit BoxKeys(std::vector<BoxAnswer> answers) : keys_(std::move(answers)) { qApp->installEventFilter(this); }
    ~BoxKeys() override { qApp->removeEventFilter(this); }
    std::vector<std::string> focused;
    size_t Left() const { return keys_.size() - next_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* box = qobject_cast<QWidget*>(o);
        if (e->type() == QEvent::Show && box && box->objectName() == "sevMsgBox" && next_ < keys_.size()) {
            const BoxAnswer answer = keys_[next_++];
            // once the box runs its own loop and has given the focus
            QTimer::singleShot(0, box, [this, box = QPointer<QWidget>(box), answer] {
                if (!box)
                    return;
                if (answer.click) {
                    if (auto* b = box->findChild<QAbstractButton*>(answer.click))
                        b->click();
                    return;
                }
                const int key = answer.key;
                QWidget* at = box->focusWidget() ? box->focusWidget() : box.data();
                focused.push_back(at->property("text").toString().toStdString());
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(at, &press);
                QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
                if (box)
                    QApplication::sendEvent(at, &release);
            });
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::vector<BoxAnswer> keys_;
    size_t next_ = 0;
};

} // namespace testenv
