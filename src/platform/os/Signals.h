#pragma once

namespace larkmead::os {

/// From now on SIGTERM, SIGINT and SIGHUP ask for an orderly end: the window gets a WM_ENDSESSION. A program
/// that is still there some seconds later is ended by the next such signal.
void CatchQuitSignals();

/// Whether such a signal has come since the last look.
bool TakeQuitSignal();

/// Whether one has come that nobody has taken yet.
bool QuitSignalPending();

/// Becomes readable when such a signal comes, and stays so; -1 until `CatchQuitSignals`.
int GetQuitSignalDescriptor();

} // namespace larkmead::os
