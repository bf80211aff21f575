// Precompiled header of the Qt targets.
#pragma once
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
