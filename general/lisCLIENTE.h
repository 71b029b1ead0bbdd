#pragma once
// Pick list of the company's active clients, one row per tax identity (N.I.T.); returns the chosen
// client's code and then that N.I.T. The caller pushes a client code, which limits the list to
// that client's identities, or an empty text for every active client.
#include "frame/forms/FormaLista.h"

class lisCLIENTE final : public FormaLista {
    Q_OBJECT
public:
    explicit lisCLIENTE(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_Cliente() { Llena(); }

    // Empty, or the condition on the one client asked for.
    QString Filtro_Cliente;

protected:
    void Carga_Argumentos() override;
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("GN_CLIENTE, GN_CLIENTE_NIT"); }
    // Two tables hold CODIGO_EMPRESA: the list names the client's itself.
    bool Por_Empresa() const override { return false; }
    QString Condicion() const override;
};
