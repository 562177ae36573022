// Pellorin, the update program.
#include "pellorin/tf_windows.h"
#include "platform/qt/application.h"

// Hands the form builder and the form teardown to runProgram; whatever it returns becomes the
// process exit code.
int main(int argc, char** argv)
{
    return platform::runProgram(argc, argv, "Pellorin", &pellorin::CreatePellorinForms,
                                &pellorin::DestroyPellorinForms);
}
