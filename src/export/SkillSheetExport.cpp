#include "service/TForm2.h"
