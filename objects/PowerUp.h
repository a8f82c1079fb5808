// Placeholder until the real class lands.
#pragma once

struct PowerUp {


};
