#pragma once

// Opens the level editor over the field.
void StartEditor();
// Ends a test play and goes back to editing the set.
void EditorStopTesting();
