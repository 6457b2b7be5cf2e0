#pragma once

class KindRegistry;
class World;

// Registers every object kind by name, with its parent.
void RegisterKinds(KindRegistry& kinds);

// Makes `w` run this game: its kinds, and room creation code that creates Config.
void InstallGame(World& w);
