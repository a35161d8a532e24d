#pragma once
// Creates the seven windows in their order; the first becomes the main window.
void CreateForms();
// The program: title, windows, message loop. Returns the exit code.
int WinMain();
