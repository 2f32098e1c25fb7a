#include "session/EventLog.h"
