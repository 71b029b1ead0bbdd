/*
 * Edits a company's banks and, in a grid under each bank, its accounts there. The prefix given to
 * the constructor picks the tables and the database function, and the company and the code in the
 * key box pick the rows. Columnas_Cuenta fixes one column order that reading, saving and the grid
 * share, so a change to it touches all three. A derived class calls Agrega_Cuentas in its
 * construction; the hooks then define the grid, read the rows, and save or delete them according
 * to Modo_Forma. SQL is gathered line by line and sent by the call that adds the last line.
 */
#include "masters/FormaBanco.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

// Literal_Banco reads the box at each call, so a statement works on the code shown at that moment,
// without outer blanks. Tabla joins prefix and name with an underscore: with the prefix "GN",
// "MONEDA" gives GN_MONEDA. Graba_Lineas names its database function the same way.
struct FormaBanco::Privado {
    QString prefijo;
    QLineEdit* codigo = nullptr;

    QString Literal_Banco() const { return Convierte_Texto_SQL(codigo->text().trimmed()); }
    QString Tabla(const char* nombre) const { return prefijo + QLatin1Char('_') + QLatin1String(nombre); }
};

FormaBanco::FormaBanco(const QString& nombre, const QString& prefijo, QWidget* parent)
    : FormaCatalogoLineas(nombre, QStringLiteral("Bancos"), parent), d(std::make_unique<Privado>())
{
    d->prefijo = prefijo;
    // The detail shows the bank as stored, not as the list formats it.
    Detalle_Desde_Tabla = true;
    resize(Pixeles(11400), Pixeles(6900));
    Mantenimiento->resize(Pixeles(5205), Pixeles(5505));
    d->codigo = Agrega_Clave(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_BANCO"), QStringLiteral("Descripción :"), 80, true);
}

void FormaBanco::Agrega_Cuentas()
{
    // CUENTA is null until this runs, and Define_Grid and Lee_Lineas use it unchecked, so this
    // must come before the form defines its grid or loads data.
    CUENTA = Agrega_Lineas(QStringLiteral("CUENTA"), QStringLiteral("frmCUENTAS"), QStringLiteral("Cuentas bancarias"), 2535);
    frmCUENTAS = Marco_Lineas();
}

// Defaulted here, where Privado is complete: unique_ptr needs the whole type to delete it.
FormaBanco::~FormaBanco() = default;

// A name's place in this list, counted from 1, is its grid column: CODIGO_MONEDA is column 4 and
// the first extra one column 5. Define_Columnas_Extra must therefore define as many columns as
// Columnas_Extra names, in the same order.
QStringList FormaBanco::Columnas_Cuenta() const
{
    return QStringList{QStringLiteral("CODIGO_CUENTA"), QStringLiteral("NUMERO_CUENTA"), QStringLiteral("NOMBRE_CUENTA"),
                       QStringLiteral("CODIGO_MONEDA")}
           + Columnas_Extra();
}

// ---------------------------------------------------------------------------------------------
// The catalogue's hooks

void FormaBanco::Define_Sel()
{
    FormaCatalogo::Define_Sel();
    Define_Grid();
}

void FormaBanco::Refresh_data()
{
    // The currency list follows the company: another company's accounts are in its own currencies.
    Define_Grid();
    FormaCatalogo::Refresh_data();
}

bool FormaBanco::Valida_Campos()
{
    // A pasted code is kept in capitals too, as its accounts name it.
    if (Modo_Forma == 1) d->codigo->setText(d->codigo->text().toUpper());
    // The inherited checks come after the change to capitals, so they see the code as
    // Literal_Banco will write it.
    return FormaCatalogoLineas::Valida_Campos();
}

// ---------------------------------------------------------------------------------------------
// Accounts

void FormaBanco::Define_Grid()
{
    // The definitions start over from the first column, since Define_Sel and each Refresh_data run
    // this again.
    Total_Columnas_Grid = 0;
    const QString t = QStringLiteral("T"), combo = QStringLiteral("C"), cero = QStringLiteral("0");
    Define_Columna_Grid(QStringLiteral("Código"), QStringLiteral("5"), false, t, false, QStringLiteral("5"), cero, false, false,
                        {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Número"), QStringLiteral("11"), false, t, false, QStringLiteral("20"), cero, false,
                        false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Nombre"), QStringLiteral("12"), false, t, false, QStringLiteral("80"), cero, false,
                        false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Moneda"), QStringLiteral("13"), false, combo, false, QStringLiteral("85"), cero, false,
                        false, {}, QStringLiteral("1"), false, false, 0, false);
    // Extra columns follow the fixed four and must be defined before Configura_Grid is called for
    // the whole set.
    Define_Columnas_Extra();
    const bool sin_borde = false, normal = false, reemplaza = true, con_tab = true, sin_encabezados = false, al_frente = true,
               flechas_salen = true;
    Configura_Grid(CUENTA, objectName(), sin_borde, normal, reemplaza, con_tab, sin_encabezados, al_frente, flechas_salen, 0);

    // Every currency of the company, active or not: an account keeps its currency when it is retired.
    Agrega_SQL(QStringLiteral("Select CODIGO_MONEDA, DESCRIPCION_MONEDA"));
    Agrega_SQL(QStringLiteral("  From ") + d->Tabla("MONEDA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA   = ") + Literal_Empresa());
    Limpia_Lista_Combo();
    // A failed or empty query leaves the list empty; column 4 is still assigned it, with the last
    // argument telling that it is empty.
    if (Abre_Consulta(QStringLiteral(" Order by CODIGO_MONEDA"))) {
        for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) Agrega_Item_Combo(Formatea_Campo(1).trimmed(), Formatea_Campo(2));
    }
    Asigna_Lista_Combo(CUENTA, 4, true, 0, Lista_Combo_Grid.isEmpty());
    Llena_Listas_Extra();
}

void FormaBanco::Lee_Lineas()
{
    // Going down to zero rows drops the accounts of the bank shown before. The one row added back
    // takes the first account, or stays blank when the bank has none.
    CUENTA->Asigna_MaxRows(0);
    CUENTA->Asigna_MaxRows(1);
    const QStringList columnas = Columnas_Cuenta();
    Agrega_SQL(QStringLiteral("Select ") + columnas.join(QStringLiteral(", ")));
    Agrega_SQL(QStringLiteral("  From ") + d->Tabla("BANCO_CUENTA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_BANCO   = ") + d->Literal_Banco());
    const QList<QStringList> cuentas = Lee_Filas(QStringLiteral(" Order by CODIGO_CUENTA"));
    // Every account keeps a row of its own, in the order read; a blank row follows the last one.
    for (const QStringList& cuenta : cuentas) {
        // The last row is the blank one, filled here before Agrega_Fila adds the next: two
        // accounts fill rows 1 and 2 and leave row 3 blank.
        const int fila = CUENTA->MaxRows();
        CUENTA->Asigna_Texto(1, fila, cuenta.at(0).trimmed());
        CUENTA->Asigna_Texto(2, fila, cuenta.at(1));
        CUENTA->Asigna_Texto(3, fila, cuenta.at(2));
        // Grid columns count from 1 and the values read from 0, hence m - 1: column 4 shows
        // cuenta.at(3), the currency.
        for (int m = 4; m <= columnas.size(); ++m) Muestra_Codigo_Celda(CUENTA, cuenta.at(m - 1), m, fila);
        Agrega_Fila(CUENTA, true);
    }
}

bool FormaBanco::Graba_Lineas()
{
    // Mode 2 is the deletion, which Elimina_Lineas handles; true here means nothing to save, not a
    // failure.
    if (Modo_Forma == 2) return true;
    const QStringList columnas = Columnas_Cuenta();
    QString requeridas;
    // Every column is required: without extra columns the text is "1,2,3,4,", closing comma
    // included.
    for (int col = 1; col <= columnas.size(); ++col) requeridas += QString::number(col) + QLatin1Char(',');
    // Each call writes grid row i through the database function. Arguments go by name, so the
    // column names must match its parameters: CODIGO_CUENTA is passed as p_codigo_cuenta.
    return Graba_Filas(requeridas, [&](int i) {
        Agrega_SQL(QStringLiteral("Select ") + d->Tabla("Graba_Cuenta_Banco") + QStringLiteral("(p_codigo_empresa => ")
                   + Literal_Empresa());
        Agrega_SQL(QStringLiteral("     , p_codigo_banco => ") + d->Literal_Banco());
        for (int col = 1; col <= columnas.size(); ++col) {
            // Lists give their code; the number and the name are stored whole, colons included.
            QString valor = Extrae_Codigo_Celda(CUENTA, col, i);
            // Typing " ab1 " as the account code sends AB1, while blanks around a number or a name
            // are kept.
            if (col == 1 || col >= 4) valor = valor.trimmed();
            if (col == 1) valor = valor.toUpper();
            Agrega_SQL(QStringLiteral("     , p_") + columnas.at(col - 1).toLower() + QStringLiteral(" => ")
                       + Convierte_Texto_SQL(valor));
        }
        return Ejecuta_SQL(QStringLiteral(");"));
    });
}

bool FormaBanco::Elimina_Lineas()
{
    // The reverse of Graba_Lineas: outside mode 2 there is nothing to delete, and that counts as
    // success.
    if (Modo_Forma != 2) return true;
    Agrega_SQL(QStringLiteral("Delete From ") + d->Tabla("BANCO_CUENTA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    return Ejecuta_SQL(QStringLiteral("   And CODIGO_BANCO   = ") + d->Literal_Banco());
}

bool FormaBanco::Borra_Linea()
{
    // The account goes at once, whatever the bank's save does afterwards.
    const QString codigo = Codigo_Celda(CUENTA, 1, CUENTA->ActiveRow());
    // Company, bank and account code together pick the row. The code is read once, so the question
    // names the same account as the condition.
    return Borra_Linea_Guardada(d->Tabla("BANCO_CUENTA"),
                                QStringLiteral("     Where CODIGO_EMPRESA = ") + Literal_Empresa()
                                    + QStringLiteral(" And CODIGO_BANCO   = ") + d->Literal_Banco()
                                    + QStringLiteral(" And CODIGO_CUENTA  = ") + Convierte_Texto_SQL(codigo),
                                QStringLiteral("Está seguro de eliminar la cuenta: ") + codigo + QLatin1Char('?'));
}
