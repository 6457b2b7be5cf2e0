#pragma once

// The editor's commands on the keyboard and the right mouse button, once per frame from its step.
void EditorControls();
