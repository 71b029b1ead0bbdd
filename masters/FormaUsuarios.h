#pragma once
// The users form of a program: a user is a database login, a row of the program's users table
// with the user's names and rights, and whatever else the program keeps of it. The form writes
// them together in one transaction, so that they never drift apart; each program supplies its
// table, its rights, the login functions of its group and its own extra columns.
#include "frame/forms/FormaCatalogo.h"

#include <QList>
#include <QVariant>

#include <utility>
#include <vector>

class QCheckBox;

class FormaUsuarios : public FormaCatalogo {
    Q_OBJECT
public:
    // tabla: the users table, keyed by USUARIO.
    FormaUsuarios(const QString& nombre, const QString& tabla, QWidget* parent = nullptr);
    ~FormaUsuarios() override;

    // The save sequences; true when everything was written. A failure has been shown and, as the
    // save is one transaction, leaves nothing written.
    virtual bool Cambia_usuario();
    void Datos_seleccion() override;
    virtual bool Elimina_usuario();
    // The shown user's rights (and the program's own), from the database.
    virtual void LeeData();
    void Limpiar() override;
    virtual bool Nuevo_usuario();
    // The users belong to no company: a change of company passes the form over.
    void Refresh_data() override;
    void Registros_ItemClick(ItemLista* item) override;

protected:
    struct Derecho {
        const char* columna;
        const char* titulo;
    };
    // A column of the user's row beyond names and rights, with its SQL expression; $n in it are
    // the bound values given with it, numbered from 1 in the order given.
    struct Columna {
        QString nombre;
        QString expresion;
    };

    // The rights' frame, a check box per right in the order given, after the fields so far.
    void Agrega_Derechos(const std::vector<Derecho>& derechos);
    // The login functions of the program's group of users.
    virtual QString Funcion_Crea_Login() const = 0;
    virtual QString Funcion_Elimina_Login() const = 0;
    // The program's own columns of the row to write in this mode, with their bound values.
    virtual void Otras_Columnas(std::vector<Columna>& columnas, QList<QVariant>& valores)
    {
        Q_UNUSED(columnas);
        Q_UNUSED(valores);
    }
    // What the program keeps of the user in other tables, inside the save's transaction.
    virtual bool Graba_Detalle() { return true; }
    // Reads the shown user's rights into their boxes, with the other columns asked after them;
    // true when the row exists (Resultado_BD is then on it: the other columns follow the rights).
    bool Lee_Derechos(const QStringList& otras = {});

    void Habilita_Campos() override;
    QWidget* Campo_Foco_Modificar() const override;
    bool Valida_Campos() override;
    bool Graba() override;

    // The login as stored: what was typed, in lower case.
    QString Login() const;

    QLineEdit* USUARIO = nullptr;
    QLineEdit* CLAVE_ACCESO = nullptr;
    QLineEdit* NOMBRES_USUARIO = nullptr;
    QLineEdit* APELLIDOS_USUARIO = nullptr;
    QGroupBox* frmOPC = nullptr;
    std::vector<QCheckBox*> derechos;

private:
    bool Escribe_Fila(bool nueva, const QString& usuario, const QString& nombres, const QString& apellidos);
    bool Ejecuta_Login(const QString& funcion, const QString& parametros);
    QString tabla_;
    std::vector<Derecho> columnas_derechos_;
};
