/*
 * Maintains one row per branch with its last control-sheet number and its price level, on top of
 * the shared catalogue form. Datos_seleccion and Cond_seleccion describe the list, Llena_Combos
 * offers the company's active branches and levels, and Valida_Adicional and Graba check and write
 * the row. Modo_Forma steers the writing: 1 adds, 2 deletes, and another value changes the
 * selected row. Because adding can overwrite an existing branch, Despues_Grabar reads the whole
 * list again after it.
 */
#include "sales/selCORR_VTA.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>

selCORR_VTA::selCORR_VTA(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selCORR_VTA"), QStringLiteral("Correlativos de hojas de control de venta"), parent)
{
    // Both combos are created empty; Llena_Combos fills them, as their entries depend on the
    // company.
    CODIGO_SUCURSAL = Agrega_Combo(QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("Sucursal :"), {}, true);
    CODIGO_NIVEL_PRECIO =
        Agrega_Combo(QStringLiteral("CODIGO_NIVEL_PRECIO"), QStringLiteral("Nivel de precio que utiliza la sucursal :"), {}, false);
    Opciones_Numero entero;
    entero.es_largo = true;
    entero.conserva_vacio = true;
    ULTIMA_HOJA_CTRL = Agrega_Numero(QStringLiteral("ULTIMA_HOJA_CTRL"), QStringLiteral("Última hoja de control utilizada :"), 10,
                                     entero, true);
    // The list shows the branch's name between its code and its level.
    Asigna_Columna_Lista(QStringLiteral("CODIGO_NIVEL_PRECIO"), 3);
    // Columns 3 and 4 are positions in the order defined by Datos_seleccion. Moving a column there
    // means changing these numbers as well.
    Asigna_Columna_Lista(QStringLiteral("ULTIMA_HOJA_CTRL"), 4);
    // One statement writes the row: it needs no transaction of its own.
    Graba_En_Transaccion = false;
}

void selCORR_VTA::Datos_seleccion()
{
    // Joined by their key columns, so that a saved row is read again by its unqualified branch code.
    Tabla_Forma = QStringLiteral("TMP_CORR_HOJA_VTA Join GN_SUCURSAL Using (CODIGO_EMPRESA, CODIGO_SUCURSAL)");
    // Starts from no columns, so that calling this again does not add the same four a second time.
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("rtrim(GN_SUCURSAL.CODIGO_SUCURSAL)"), QStringLiteral("Código"), 675, 0, c, 5, 0);
    Define_Columna(QStringLiteral("GN_SUCURSAL.NOMBRE_SUCURSAL"), QStringLiteral("Nombre sucursal"), 2370, 0, c, 80, 0);
    Define_Columna(QStringLiteral("rtrim(TMP_CORR_HOJA_VTA.CODIGO_NIVEL_PRECIO)"), QStringLiteral("Nivel precio"), 1020, 0, c, 10, 0);
    Define_Columna(QStringLiteral("TMP_CORR_HOJA_VTA.ULTIMA_HOJA_CTRL"), QStringLiteral("Ult. hoja control"), 1290, 1, c, 10, 0);
    // Order by position: the first column, the branch code.
    Orden_Lista = QStringLiteral("1");
}

QString selCORR_VTA::Cond_seleccion()
{
    // The company is what narrows the list. The two equalities repeat what the Using join already
    // matches and do not change the result.
    return QStringLiteral("TMP_CORR_HOJA_VTA.CODIGO_EMPRESA = ") + Literal_Empresa()
        + QStringLiteral(" And TMP_CORR_HOJA_VTA.CODIGO_EMPRESA  = GN_SUCURSAL.CODIGO_EMPRESA"
                         " And TMP_CORR_HOJA_VTA.CODIGO_SUCURSAL = GN_SUCURSAL.CODIGO_SUCURSAL");
}

void selCORR_VTA::Llena_Combos()
{
    // Each entry reads "code: name" with the code trimmed, so a padded "01  " and "Centro" give
    // "01: Centro". Extrae_Codigo takes the code back out in Graba. Signals are blocked while
    // filling, and nothing is left selected.
    const auto llena = [](QComboBox* combo, const QString& consulta) {
        const QSignalBlocker bloqueo(combo);
        combo->clear();
        for (const QStringList& f : Lee_Filas(consulta)) combo->addItem(f.value(0).trimmed() + QStringLiteral(": ") + f.value(1));
        combo->setCurrentIndex(-1);
    };
    llena(CODIGO_SUCURSAL, QStringLiteral("Select CODIGO_SUCURSAL, NOMBRE_SUCURSAL From GN_SUCURSAL Where CODIGO_EMPRESA  = ")
                               + Literal_Empresa() + QStringLiteral(" And ESTADO_SUCURSAL = 'A' Order By 1"));
    // Levels follow their hierarchy rather than their code, unlike the branches above.
    llena(CODIGO_NIVEL_PRECIO,
          QStringLiteral("Select CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO From GN_NIVEL_PRECIO Where CODIGO_EMPRESA      = ")
              + Literal_Empresa() + QStringLiteral(" And ESTADO_NIVEL_PRECIO = 'A' Order By JERARQUIA_NIVEL"));
}

void selCORR_VTA::Refresh_data()
{
    // The combos are refilled first, so that what the base class then shows meets the entries of
    // the current company.
    Llena_Combos();
    FormaCatalogo::Refresh_data();
}

void selCORR_VTA::Limpiar()
{
    CODIGO_SUCURSAL->setCurrentIndex(-1);
    CODIGO_NIVEL_PRECIO->setCurrentIndex(-1);
    ULTIMA_HOJA_CTRL->clear();
}

void selCORR_VTA::Habilita_Campos()
{
    // The base class goes first; run afterwards, it could undo the rule for the branch below.
    FormaCatalogo::Habilita_Campos();
    // The branch is the row's key: chosen only when adding.
    CODIGO_SUCURSAL->setEnabled(Modo_Forma == 1);
}

bool selCORR_VTA::Valida_Adicional()
{
    // A row about to be deleted needs no price level.
    if (Modo_Forma == 2) return true;
    const QString base = Obtiene_Valor(QStringLiteral("Select CANT_BASE_DE_PRECIO From IN_PARAMETRO Where CODIGO_EMPRESA = ") + Literal_Empresa());
    QString mensaje;
    // The level is compulsory only when CANT_BASE_DE_PRECIO is "N". Valida_Requerido answers true
    // when the field is missing, so true leads to the error and stops the save.
    if (base.trimmed() == QLatin1String("N") && Valida_Requerido(CODIGO_NIVEL_PRECIO, nullptr, 0, false, mensaje, false)) {
        Muestra_Error(QStringLiteral("Se detectó que el nivel de precio no está en función de CANTIDAD DE VENTA, por lo que debe definir "
                                     "el nivel de la sucursal"));
        return false;
    }
    return true;
}

bool selCORR_VTA::Graba()
{
    // Trimmed so that it is compared and written without the padding of the list entry.
    const QString sucursal = Convierte_Texto_SQL(Extrae_Codigo(CODIGO_SUCURSAL).trimmed());
    if (Modo_Forma == 2) {
        Agrega_SQL(QStringLiteral("Delete From TMP_CORR_HOJA_VTA"));
        Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL = ") + sucursal);
        // The statement is already complete, so the closing piece is empty.
        return Ejecuta_SQL(QString());
    }
    // One row per branch: adding a branch that has one changes it, modifying one deleted meanwhile
    // adds it again.
    const QString nivel = Convierte_Texto_SQL(Extrae_Codigo(CODIGO_NIVEL_PRECIO).trimmed());
    const QString numero = Convierte_Numero_SQL(ULTIMA_HOJA_CTRL->text());
    Agrega_SQL(QStringLiteral("Insert Into TMP_CORR_HOJA_VTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_NIVEL_PRECIO, ULTIMA_HOJA_CTRL)"));
    Agrega_SQL(QStringLiteral("Values (") + Literal_Empresa() + QStringLiteral(", ") + sucursal + QStringLiteral(", ") + nivel
               + QStringLiteral(", ") + numero + QLatin1Char(')'));
    // PostgreSQL accepts this only with a unique index or key on exactly these two columns. If
    // branch 01 stands at 120 and is added with 150, its row ends at 150 and no second one
    // appears.
    Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_SUCURSAL)"));
    // EXCLUDED is the row the Insert proposed, that is, the values typed in the form.
    Agrega_SQL(QStringLiteral("Do Update Set ULTIMA_HOJA_CTRL    = EXCLUDED.ULTIMA_HOJA_CTRL"));
    Agrega_SQL(QStringLiteral("            , CODIGO_NIVEL_PRECIO = EXCLUDED.CODIGO_NIVEL_PRECIO"));
    return Ejecuta_SQL(QString());
}

void selCORR_VTA::Despues_Grabar()
{
    // An added branch may have replaced a row the list already shows: the list is read whole.
    if (Modo_Forma != 1) return;
    // Keeps the refill from setting off the list's selection handlers while rows come and go.
    const QSignalBlocker bloqueo(Registros);
    Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
}
