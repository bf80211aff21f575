#include "slips/FormResourceWriter.h"

void ShowFormResourceWriter(QWidget*) {}
