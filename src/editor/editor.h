#pragma once

// Ends a test play and goes back to editing the set.
void EditorStopTesting();
