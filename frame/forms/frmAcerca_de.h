#pragma once
// The about box every program shares: product and version, the program's description, title and
// executable, all read from the running program.
#include "frame/db/Producto.h"

#include <QDialog>
#include <QString>

#include <memory>

class frmAcerca_de final : public QDialog {
    Q_OBJECT
public:
    explicit frmAcerca_de(QWidget* parent = nullptr);
    ~frmAcerca_de() override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};

// Opens the about box modally over the main window (through the dialog service).
void Muestra_Acerca_de(QWidget* principal);
