#pragma once
// The program's icon on every window.
#include <string>

class QIcon;
class QWidget;

namespace modXPIcon {

// Gives `window` and its top-most owner the icon `resourceName` in the large
// and the small size. The program's icon is "A00"; an unknown name leaves
// the windows' icons as they are.
void SetFormIcon(QWidget* window, const std::string& resourceName);

// The program's icon in all its sizes.
const QIcon& ProgramIcon();

} // namespace modXPIcon
