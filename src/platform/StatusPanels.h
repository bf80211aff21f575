#pragma once
// The panels of a window's status bar (numbered from 1) as Qt-free modules
// address them: the window hands its status bar to the work it starts.
#include <string>

namespace platform {

class StatusPanels {
public:
    virtual ~StatusPanels() = default;
    virtual void SetPanelText(int panel, const std::string& text) = 0;
    virtual void SetPanelWidth(int panel, int twips) = 0;
};

} // namespace platform
