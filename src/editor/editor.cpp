#include "editor/editor.h"

// Scaffold: replaced by the editor and developer-tools issue.
void StartEditor() {}
