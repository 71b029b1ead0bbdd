#pragma once
// The store users of KVL_PV. A store user is a login of the store users' group, its PV_USUARIO
// row with the three till rights and its discount and annulment codes; the form writes them
// together in one transaction. The codes are kept as hashes: the form tells whether each is set,
// an empty box keeps it and "Quitar" removes it.
#include "masters/FormaUsuarios.h"

#include <memory>

class selUSUARIO_PV final : public FormaUsuarios {
    Q_OBJECT
public:
    explicit selUSUARIO_PV(QWidget* parent = nullptr);
    ~selUSUARIO_PV() override;

    void LeeData() override;
    void Limpiar() override;

protected:
    QString Funcion_Crea_Login() const override { return QStringLiteral("kvl_crea_login_tienda"); }
    QString Funcion_Elimina_Login() const override { return QStringLiteral("kvl_elimina_login_tienda"); }
    void Otras_Columnas(std::vector<Columna>& columnas, QList<QVariant>& valores) override;
    void Habilita_Campos() override;
    void Despues_Grabar() override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
