#pragma once

void ContentSetup();
