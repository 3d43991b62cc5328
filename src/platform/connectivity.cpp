#include "platform/connectivity.h"
