#include "editor/editor.h"

#include "gameplay/run/game.h"

// Scaffold: replaced by the editor and developer-tools issue.
void StartEditor() {}

// Scaffold: replaced by the editor and developer-tools issue (here only the state and the cleared field).
void EditorStopTesting() {
  GameStateSet("editor");
  GameClear();
}
