#include "model/profile_settings.h"
