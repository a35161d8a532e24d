/*
 * Starts the program inside the application's guard: it initialises, sets the title, creates the
 * seven forms with Form1 first, and then runs the message loop until it ends.
 */
#include "app/Startup.h"

#include "datasheet/Unit2.h"
#include "editor/Unit1.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"

void CreateForms()
{
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);
    Application->CreateForm(Form6);
    Application->CreateForm(Form7);
}

int WinMain()
{
    Application->Guard([] {
        Application->Initialize();
        Application->SetTitle("Vostrel MERVO");
        CreateForms();
        Application->Run();
    });
    return 0;
}
