#pragma once
// The window's exported picture against velkora-export's, byte for byte.
#include "WindowTest.h"

#include <QObject>
#include <memory>

#include "ui/FMain.h"
#include "ui/FParameters.h"

class TestToolPicture : public TWindowTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pictureIsTheWindowsExport_data();
    void pictureIsTheWindowsExport();

private:
};
