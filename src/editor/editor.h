#pragma once

// Opens the level editor over the field.
void StartEditor();
