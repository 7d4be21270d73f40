// The program's list of modules: one function that fills every registration point of the shell
// (record-type slots, command tables, hooks) from the modules above it.
#pragma once

// Called once, before the toolkit starts the application; calling it again changes nothing.
void QVRegisterModules();
