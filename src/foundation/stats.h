#pragma once

void StatsInit();
