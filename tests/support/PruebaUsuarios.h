#pragma once
// Base of the suites that try a users form: the form works as an administrator login of the
// suite's database, each test starting without the logins earlier tests made.
#include "frame/db/Conexion.h"
#include "tests/support/PruebaCatalogo.h"

#include <QLatin1Char>

template <typename Forma>
class PruebaUsuarios : public PruebaCatalogo<Forma> {
protected:
    using PruebaBD::bd;

    // Connects the frame as the administrator, whoever the last test logged in as, and drops the
    // logins that earlier tests made (but not the fixture's own).
    void Entra_Administrador()
    {
        DSN_BD = bd->Servicio();
        if (!Conectado() || Usuario_BD != administrador) {
            ASSERT_TRUE(Conecta_BD(administrador, bd->Clave()))
                << this->dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        }
        bd->Ejecuta(QStringLiteral("DO $$ DECLARE r record; BEGIN "
                                   "FOR r IN SELECT rolname FROM pg_roles WHERE left(rolname, %1) = '%2' "
                                   "AND rolname NOT IN ('%3', '%4') LOOP EXECUTE format('DROP ROLE %I', r.rolname); "
                                   "END LOOP; END $$")
                        .arg(bd->Nombre().size() + 1)
                        .arg(bd->Nombre() + QLatin1Char('_'), administrador, bd->Usuario()));
    }
    // A login of this suite's own, dropped with its database.
    QString Login(const char* sufijo) const { return bd->Nombre() + QLatin1Char('_') + QLatin1String(sufijo); }
    void Selecciona(const QString& login)
    {
        auto* lista = this->forma->Registros;
        for (int i = 1; i <= lista->Total_Filas(); ++i) {
            if (lista->Item(i)->text(0) == login) {
                lista->setCurrentItem(lista->Item(i));
                return;
            }
        }
        ADD_FAILURE() << "sin usuario " << login.toStdString();
    }
    QString Verificador(const QString& login)
    {
        return bd->Valor(QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = '%1'").arg(login));
    }

    static inline QString administrador;
};
