/*
 * Hands out one function-local static answers object, made on first call.
 */
#include "app/dialogs/DialogAnswers.h"

TDialogAnswers &DialogAnswers()
{
    static TDialogAnswers answers;
    return answers;
}
