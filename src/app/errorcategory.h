#pragma once

#include <QString>

#include <exception>

// The last-resort handler's view of an error that escaped an event handler: the one
// fixed message of its category, or an empty text for an error it passes over silently.
QString lastResortMessage(std::exception_ptr error);
