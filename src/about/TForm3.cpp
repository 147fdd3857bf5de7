#include "service/Dialogs.h"
