#pragma once

struct AppContext;

// The "Open RW" command: launches the RapidWeaver application stored under
// "gRWLocation", or says that it is gone. The location is not searched again.
void openRW(AppContext &context);
