#pragma once
// Pick list of the users linked to the company of work, whatever their state; returns the login.
#include "frame/forms/FormaLista.h"

class lisUSUARIO final : public FormaLista {
    Q_OBJECT
public:
    explicit lisUSUARIO(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_Usuario() { Llena(); }

protected:
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("GN_USUARIO, GN_USUARIO_EMPRESA"); }
    QString Condicion() const override { return QStringLiteral(" And GN_USUARIO.USUARIO = GN_USUARIO_EMPRESA.USUARIO"); }
};
