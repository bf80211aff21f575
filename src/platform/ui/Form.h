#pragma once
// Base of every window of the program, with VB-like events: Form_Load once
// before the first show, Form_Activate when the form becomes active after
// another of the program's forms, Form_QueryUnload / Form_Unload on closing.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

namespace ui {

class RunScope;

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Every loaded form, in load order.
    static std::vector<Form*> LoadedForms();
    // Closes every loaded form, the last loaded first (program end).
    static void UnloadAll();

    // Runs Form_Load once (ToolHost does this before showing).
    void EnsureLoaded();
    bool IsLoaded() const { return loaded_; }

    // While a long run yields to the event loop the form is busy (a
    // RunScope holds it): closing is refused and every control but the stop
    // button is disabled; at the end each control gets back its state.
    // SetBusy is the same lock for windows that keep their own stop flag.
    void SetBusy(bool busy, QWidget* stopButton = nullptr);
    bool IsBusy() const;
    // Closes as the close button would. False when the busy guard refused
    // (a window that stops its run and closes after it counts as closing).
    bool CloseAsAsked();
    // Closing during a run stops it and closes the window when it has ended
    // (instead of refusing to close).
    void SetStopThenClose(bool on) { stopThenClose_ = on; }

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    // Set cancel to true to keep the form open.
    virtual void Form_QueryUnload(bool& cancel) {}
    virtual void Form_Unload(bool& cancel) {}

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    // Tab follows the controls' places as they are now
    bool focusNextPrevChild(bool next) override;

private:
    friend class RunScope;
    // the last run holding the window has ended
    void RunsEnded();

    bool loaded_ = false;
    bool unloading_ = false;
    bool closeRefusedBusy_ = false;
    bool stopThenClose_ = false;
    bool closeAfterRuns_ = false;
    std::unique_ptr<RunScope> busyLock_;
};

} // namespace ui
