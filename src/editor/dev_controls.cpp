#include "editor/dev_controls.h"

// Scaffold: the developer keys come with the editor and developer-tools issue.
void DevControls() {}
