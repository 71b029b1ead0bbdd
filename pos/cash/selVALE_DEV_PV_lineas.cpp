// The return voucher's lines, its save, its authorisation and its printing. A line is entered as
// a line of the sale is (product, unit, quantity) and goes back to a warehouse and location of the
// till in a state of the goods; the same product, unit and place add up on one line. Every save
// writes the header and the lines marked since in one transaction, each stored line replaced by
// the key it was read with; the database prices the lines and keeps the voucher's total. The
// authorisation hands the voucher to the database, which posts its stock once.
#include "pos/cash/selVALE_DEV_PV.h"

#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "pos/FUN_PV_PRODUCTO.h"
#include "pos/cash/selVALE_DEV_PV_privado.h"
#include "pos/sale/MercaderiaDevuelta_PV.h"
#include "products/EntradaLinea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <utility>

namespace {

// The change mark, after the goods-taken-back columns.
constexpr int Col_Graba_Vale = Dev_ST + 1;

QString Codigo_Combo_Vale(const QComboBox* combo) { return combo->currentIndex() < 0 ? QString() : Codigo_Item(combo->currentText()); }

// "code: description" of each row of the query into the combo box, none chosen.
void Llena_Codigos(QComboBox* combo, const QString& consulta)
{
    const QSignalBlocker bloqueo(combo);
    combo->clear();
    for (const QStringList& f : Lee_Filas(consulta))
        if (f.size() >= 2) combo->addItem(f[0].trimmed() + QStringLiteral(": ") + f[1].trimmed());
    combo->setCurrentIndex(-1);
}

}  // namespace

void selVALE_DEV_PV::Conecta_Lineas()
{
    connect(DETALLE, &Grid::Cambio, this, [this](int col, int fila) {
        if (Leyendo_Datos || fila < 1 || fila > DETALLE->MaxRows() || col == Col_Graba_Vale) return;
        if (col == Dev_Bodega) Ubicaciones_Devolucion(DETALLE, fila);
        DETALLE->Asigna_Texto(Col_Graba_Vale, fila, QStringLiteral("*"));
    });
    // A row left is sent again by the next save (its total is the database's, never typed).
    connect(DETALLE, &Grid::Deja_Celda, this, [this](int col, int fila, int, int, bool&) {
        if (Leyendo_Datos || col == Dev_Total || fila < 1 || fila > DETALLE->MaxRows() || (Modo_Forma != 1 && Modo_Forma != 3)) return;
        DETALLE->Asigna_Texto(Col_Graba_Vale, fila, QStringLiteral("*"));
    });
    connect(DETALLE, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) {
        const int fila = DETALLE->ActiveRow();
        if (DETALLE->MaxRows() == 0 || !Quita_Linea_Grid(DETALLE, tecla, shift, [this] { return Del_DET(); })) return;
        // The grid keeps its row count when a row goes; the voucher's grid has no blank row to keep.
        DETALLE->Asigna_MaxRows(DETALLE->MaxRows() - 1);
        if (fila >= 1 && fila <= static_cast<int>(Llaves_Leidas.size())) Llaves_Leidas.erase(Llaves_Leidas.begin() + (fila - 1));
    });
}

// ---------------------------------------------------------------------------------------------
// The grid

void selVALE_DEV_PV::Define_Grid()
{
    Total_Columnas_Grid = 0;
    Define_Columnas_Devolucion(false);
    Define_Columnas_Grid({{"GRABA", "1", "T", "1", "0", true, true}});
    Configura_Grid(DETALLE, objectName(), false, false, true, false, false, true, true, 0);
    Listas_Devolucion(DETALLE);
    Llena_Codigos(CODIGO_BODEGA, QStringLiteral("Select CODIGO_BODEGA, DESCRIPCION_BODEGA From PV_BODEGA Where CODIGO_EMPRESA = ")
                                   + Literal_Empresa() + QStringLiteral(" And BODEGA_DEL_PUNTO = 1 Order By CODIGO_BODEGA"));
    Llena_Codigos(VALOR_MOTIVO, QStringLiteral("Select VALOR_MOTIVO, DESCRIPCION_MOTIVO From PV_MOTIVO Where CODIGO_EMPRESA = ")
                                  + Literal_Empresa() + QStringLiteral(" And TIPO_MOTIVO = 'ESTME' Order By VALOR_MOTIVO"));
    {
        const QSignalBlocker bloqueo(UBICACION);
        UBICACION->clear();
    }
    DETALLE->Asigna_MaxRows(0);
    Llaves_Leidas.clear();
}

void selVALE_DEV_PV::LeerDatos()
{
    Leyendo_Datos = true;
    DETALLE->Asigna_MaxRows(0);
    Llaves_Leidas.clear();
    const QString numero = NUMERO_VALE->text().trimmed();
    if (!numero.isEmpty()) {
        Consulta_Devolucion(
            QStringLiteral("PV_VALE_DEV_DET"),
            [&numero] {
                Agrega_SQL(QStringLiteral(" Where D.CODIGO_EMPRESA  = ") + Literal_Empresa());
                Agrega_SQL(QStringLiteral("   And D.CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(Sucursal_Actual()));
                Agrega_SQL(QStringLiteral("   And D.NUMERO_VALE     = ") + Convierte_Numero_SQL(numero));
            },
            QStringLiteral("D.CODIGO_PRODUCTO, D.CODIGO_UM, D.CODIGO_BODEGA, D.CODIGO_UBICA"));
        QStringList ultima;
        for (const QStringList& f : Lee_Filas(QString())) {
            if (f.size() < 13) continue;
            const int fila = DETALLE->MaxRows() + 1;
            DETALLE->Asigna_MaxRows(fila);
            Muestra_Fila_Devolucion(DETALLE, fila, f);
            DETALLE->Asigna_Texto(Col_Graba_Vale, fila, QString());
            // The key as stored: a save replaces the row stored under it.
            Llaves_Leidas.push_back({f[0].trimmed(), f[2].trimmed(), f[7].trimmed(), f[8].trimmed()});
            ultima = f;
        }
        if (Modo_Forma == 3 && !ultima.isEmpty()) {
            Selecciona_Codigo(CODIGO_BODEGA, ultima[7].trimmed());
            CODIGO_BODEGA_Click();
            Selecciona_Codigo(UBICACION, ultima[8].trimmed());
            Selecciona_Codigo(VALOR_MOTIVO, ultima[9].trimmed());
        }
    }
    Leyendo_Datos = false;
}

void selVALE_DEV_PV::Limpiar_Det() { d->entrada->Limpia(); }

void selVALE_DEV_PV::CODIGO_BODEGA_Click() { Llena_Ubicaciones(Codigo_Combo_Vale(CODIGO_BODEGA)); }

void selVALE_DEV_PV::Llena_Ubicaciones(const QString& bodega)
{
    Llena_Codigos(UBICACION, QStringLiteral("Select CODIGO_UBICA, DESCRIPCION_UBICA From PV_UBICACION Where CODIGO_EMPRESA = ")
                               + Literal_Empresa() + QStringLiteral(" And CODIGO_BODEGA = ") + Convierte_Texto_SQL(bodega)
                               + QStringLiteral(" Order By CODIGO_UBICA"));
    if (UBICACION->count() == 1) UBICACION->setCurrentIndex(0);
}

// A product of one unit takes it, whatever unit was typed.
void selVALE_DEV_PV::Producto_LostFocus() { Resuelve_Producto_Linea_PV(PRODUCTO, desPRODUCTO, UM, CANTIDAD, Producto_Actual, true); }

void selVALE_DEV_PV::Linea_Grid(bool reemplaza)
{
    const QString cantidad = Cantidad_Linea(CANTIDAD);
    for (int fila = 1; fila <= DETALLE->MaxRows(); ++fila) {
        if (Codigo_Devolucion(DETALLE, Dev_Producto, fila) != Producto_Actual || Codigo_Devolucion(DETALLE, Dev_UM, fila) != UM_Actual
            || Codigo_Devolucion(DETALLE, Dev_Bodega, fila) != Bodega_Actual || Codigo_Devolucion(DETALLE, Dev_Ubica, fila) != Ubicacion_Actual)
            continue;
        d->fila_cambiada = fila;
        d->cantidad_previa = DETALLE->Celda_Texto(Dev_Unidades, fila);
        d->marca_previa = DETALLE->Celda_Texto(Col_Graba_Vale, fila);
        DETALLE->Asigna_Texto(Dev_Unidades, fila,
                              reemplaza ? cantidad : Suma_Cantidades(DETALLE->Celda_Texto(Dev_Unidades, fila), cantidad));
        DETALLE->Asigna_Texto(Col_Graba_Vale, fila, QStringLiteral("*"));
        return;
    }
    const int fila = DETALLE->MaxRows() + 1;
    DETALLE->Asigna_MaxRows(fila);
    Llaves_Leidas.push_back({});
    const int decimales = Decimales_Producto_PV(Producto_Actual, QStringLiteral("C")).toInt();
    DETALLE->Asigna_Texto(Dev_Producto, fila, Producto_Actual);
    DETALLE->Asigna_Texto(Dev_Descripcion, fila, desPRODUCTO->text());
    DETALLE->Asigna_Texto(Dev_UM, fila, UM_Actual);
    DETALLE->Cambia_Formato(Bloque::Celda(Dev_Unidades, fila), [decimales](Formato_Celda& c) { c.decimales = decimales; });
    DETALLE->Asigna_Texto(Dev_Unidades, fila, cantidad);
    DETALLE->Asigna_Texto(Dev_Porcentaje, fila, PORCENTAJE_APLICADO->text());
    Muestra_Codigo_Celda(DETALLE, Bodega_Actual, Dev_Bodega, fila);
    Ubicaciones_Devolucion(DETALLE, fila);
    Muestra_Codigo_Celda(DETALLE, Ubicacion_Actual, Dev_Ubica, fila);
    Muestra_Codigo_Celda(DETALLE, Codigo_Combo_Vale(VALOR_MOTIVO), Dev_Estado, fila);
    DETALLE->Asigna_Texto(Col_Graba_Vale, fila, QStringLiteral("*"));
    Limpiar_Det();
}

bool selVALE_DEV_PV::Toma_Linea()
{
    if (!PRODUCTO->text().trimmed().isEmpty()) {
        Producto_LostFocus();
        if (Producto_Actual.isEmpty()) {
            PRODUCTO->setFocus();
            return false;
        }
        QString mensaje;
        for (QWidget* requerido : std::initializer_list<QWidget*>{CODIGO_BODEGA, UBICACION, PORCENTAJE_APLICADO, VALOR_MOTIVO, UM})
            if (Valida_Requerido(requerido, nullptr, 0, false, mensaje, false)) return false;
        Bodega_Actual = Codigo_Combo_Vale(CODIGO_BODEGA);
        Ubicacion_Actual = Codigo_Combo_Vale(UBICACION);
        UM_Actual = UM->text().trimmed();
        Linea_Grid(false);
    } else if (!Cantidad_Linea(CANTIDAD).isEmpty()) {
        if (Producto_Actual.isEmpty()) {
            Muestra_Error(QStringLiteral("Indique el producto a trabajar"));
            PRODUCTO->setFocus();
            return false;
        }
        Linea_Grid(true);
    } else {
        Bodega_Actual = Codigo_Combo_Vale(CODIGO_BODEGA);
        Ubicacion_Actual = Codigo_Combo_Vale(UBICACION);
    }
    return true;
}

bool selVALE_DEV_PV::Graba_DET()
{
    if (Modo_Forma == 2) return true;
    for (int fila = 1; fila <= DETALLE->MaxRows(); ++fila) {
        if (DETALLE->Celda_Texto(Col_Graba_Vale, fila) != QLatin1String("*")) continue;
        QStringList p{QStringLiteral("p_codigo_empresa => ") + Literal_Empresa(),
                      QStringLiteral("p_codigo_sucursal => ") + Convierte_Texto_SQL(Sucursal_Actual()),
                      QStringLiteral("p_numero_vale => ") + Convierte_Numero_SQL(NUMERO_VALE->text().trimmed())};
        p << Parametros_Devolucion(DETALLE, fila);
        // A stored line is replaced by the key it was read with, whatever its cells say now.
        const QStringList llave = fila <= static_cast<int>(Llaves_Leidas.size()) ? Llaves_Leidas[fila - 1] : QStringList();
        if (llave.size() == 4) {
            static const char* const leidas[] = {"p_llave_producto", "p_llave_um", "p_llave_bodega", "p_llave_ubica"};
            for (int i = 0; i < 4; ++i) p << QLatin1String(leidas[i]) + QStringLiteral(" => ") + Convierte_Texto_SQL(llave.at(i));
        }
        if (!Ejecuta_SQL(QStringLiteral("Select abc_PV_VALE_DEV_DET(") + p.join(QStringLiteral(", ")) + QLatin1Char(')'))) {
            Activa_Celda(DETALLE, fila, 1);
            return false;
        }
    }
    return true;
}

bool selVALE_DEV_PV::Elimina_DET()
{
    // The header's deletion takes its lines with it.
    return true;
}

bool selVALE_DEV_PV::Del_DET()
{
    const int fila = DETALLE->ActiveRow();
    if (fila < 1 || fila > DETALLE->MaxRows()) return false;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el producto: ") + Codigo_Devolucion(DETALLE, Dev_Producto, fila)
                                 + QStringLiteral("?"),
                             false)
        != Boton_Si)
        return false;
    const QStringList llave = fila <= static_cast<int>(Llaves_Leidas.size()) ? Llaves_Leidas[fila - 1] : QStringList();
    // A line entered since the last save only leaves the grid.
    if (llave.size() != 4) return true;
    return Ejecuta_Parametros(QStringLiteral("Select PV_Elimina_Linea_Vale($1, $2, $3::numeric, $4, $5, $6, $7)"),
                              {Empresa_Actual(), Sucursal_Actual(), NUMERO_VALE->text().trimmed(), llave[0], llave[1], llave[2], llave[3]});
}

// ---------------------------------------------------------------------------------------------
// The save

bool selVALE_DEV_PV::Graba_Encabezado()
{
    QString observacion = OBSERVACION_VALE->toPlainText();
    const QString literal = Convierte_Texto_SQL(observacion);
    if (observacion != OBSERVACION_VALE->toPlainText()) OBSERVACION_VALE->setPlainText(observacion);
    const QStringList p{QStringLiteral("p_modo_abc => ") + QString::number(Modo_Forma),
                        QStringLiteral("p_codigo_empresa => ") + Literal_Empresa(),
                        QStringLiteral("p_codigo_sucursal => ") + Convierte_Texto_SQL(Sucursal_Actual()),
                        QStringLiteral("p_numero_vale => ") + Convierte_Numero_SQL(NUMERO_VALE->text().trimmed()),
                        QStringLiteral("p_fecha_vale => ") + Literal_Fecha(FECHA_VALE),
                        QStringLiteral("p_codigo_cliente => ") + Convierte_Numero_SQL(CODIGO_CLIENTE->text().trimmed()),
                        QStringLiteral("p_observacion_vale => ") + literal};
    // Adding numbers the voucher inside this transaction: an undone save leaves no gap.
    if (!Abre_Consulta(QStringLiteral("Select abc_PV_VALE_DEV_ENC(") + p.join(QStringLiteral(", ")) + QLatin1Char(')'))) return false;
    if (Modo_Forma == 1) NUMERO_VALE->setText(Resultado_BD().Texto(1).trimmed());
    return true;
}

void selVALE_DEV_PV::Graba_Vale()
{
    // A cell still being typed in when Enter or Aceptar saves is part of the save: the save reads
    // the voucher back and would drop it.
    DETALLE->Termina_Edicion();
    if (Modo_Forma == 2) {
        if (!Confirma_Eliminar_Documento(QStringLiteral("el ") + lblNUMERO_VALE->text().toLower(), NUMERO_VALE->text())) return;
        CANTIDAD->clear();
    } else {
        if (!Fechas_Validas(this)) return;
        QString mensaje;
        if (Valida_Requerido(FECHA_VALE, nullptr, 0, false, mensaje, false)) return;
        if (Valida_Requerido(CODIGO_CLIENTE, nullptr, 0, true, mensaje, false)) return;
        d->fila_cambiada = 0;
        if (!Toma_Linea()) return;
    }
    const QString numero_antes = NUMERO_VALE->text();
    const auto deshace = [this, &numero_antes] {
        // Undone: the voucher keeps the number it had (none when it was being added), and a row
        // the entry boxes added to is as it was, so the next Aceptar adds the line once.
        NUMERO_VALE->setText(numero_antes);
        const int fila = std::exchange(d->fila_cambiada, 0);
        if (fila < 1 || fila > DETALLE->MaxRows()) return;
        DETALLE->Asigna_Texto(Dev_Unidades, fila, d->cantidad_previa);
        DETALLE->Asigna_Texto(Col_Graba_Vale, fila, d->marca_previa);
    };
    {
        Transaccion transaccion;
        if (!transaccion.Abierta() || !Elimina_DET() || !Graba_Encabezado() || !Graba_DET() || !transaccion.Confirma()) {
            deshace();
            return;
        }
    }
    d->fila_cambiada = 0;
    const QString grabado = NUMERO_VALE->text().trimmed();
    const int modo = Modo_Forma;
    Limpiar();
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    if (!Pendiente->isChecked()) {
        const bool suspendido = filtros_->Suspende_Refresco;
        filtros_->Suspende_Refresco = true;
        Pendiente->setChecked(true);
        filtros_->Suspende_Refresco = suspendido;
        Condicion_Forma = Cond_seleccion();
    }
    {
        const QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    if (modo == 2) {
        {
            const QSignalBlocker bloqueo(Registros);
            Selecciona_Item(Registros, QString(), 0, false, QStringLiteral("1"));
        }
        if (Registros->Total_Filas() == 0) Consulta_Registro();
        else Registros_ItemClick(Registros->Seleccionado());
        return;
    }
    {
        const QSignalBlocker bloqueo(Registros);
        Selecciona_Item(Registros, grabado, 0, true, QString());
    }
    // A voucher whose customer the store lacks is stored but not listed: no other voucher is
    // opened in its place.
    const ItemLista* item = Registros->Seleccionado();
    if (!item || ListaRegistros::Celda(item, 1).trimmed() != grabado) {
        Consulta_Registro();
        return;
    }
    // The saved voucher again, in modify mode with its lines read back and priced.
    Modo_Forma = 4;
    Opciones_ButtonClick(QStringLiteral("Modificar"));
    if (Modo_Forma != 3) return;
    Selecciona_Codigo(CODIGO_BODEGA, Bodega_Actual);
    CODIGO_BODEGA_Click();
    Selecciona_Codigo(UBICACION, Ubicacion_Actual);
    PRODUCTO->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Authorisation and printing

void selVALE_DEV_PV::Autoriza_mov()
{
    const QString numero = NUMERO_VALE->text().trimmed();
    if (!Estado_Seleccionado().startsWith(QLatin1Char('P'))) {
        Muestra_Error(QStringLiteral("SOLO se permiten autorizar vales que esten pendintes de autorización."));
        return;
    }
    const QString lineas = Obtiene_Valor(QStringLiteral("Select count(1) from PV_VALE_DEV_DET\r Where CODIGO_EMPRESA  = ") + Literal_Empresa()
                                         + QStringLiteral("\r   And CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(Sucursal_Actual())
                                         + QStringLiteral("\r   And NUMERO_VALE     = ") + Convierte_Numero_SQL(numero));
    if (lineas.trimmed().toLongLong() == 0) {
        Muestra_Error(QStringLiteral("No se puede autorizar el vale porque no tiene mercadería definida."));
        return;
    }
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de autorizar el vale: ") + numero + QStringLiteral("?  Esta operación NO TIENE REVERSION."),
                             false)
        != Boton_Si)
        return;
    {
        // The database checks the state in the statement that changes it and posts the stock of
        // every line once, in this transaction.
        Transaccion transaccion;
        if (!transaccion.Abierta()) return;
        if (!Ejecuta_SQL(QStringLiteral("Select PV_Autoriza_Vale(") + Literal_Empresa() + QStringLiteral(", ")
                         + Convierte_Texto_SQL(Sucursal_Actual()) + QStringLiteral(", ") + Convierte_Numero_SQL(numero) + QLatin1Char(')'))) {
            Muestra_Error(QStringLiteral("No se pudo autorizar el vale, REVISE LOS MENSAJES E INTENTE NUEVAMENTE"));
            return;
        }
        if (!transaccion.Confirma()) return;
    }
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    {
        const QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    Consulta_Registro();
    if (Autorizado->isChecked()) {
        {
            const QSignalBlocker bloqueo(Registros);
            Selecciona_Item(Registros, numero, 0, true, QString());
        }
        Registros_ItemClick(Registros->Seleccionado());
    }
    Imprime_Vale(QStringLiteral("I"), numero);
}

void selVALE_DEV_PV::Imprime_Vale(const QString& destino, const QString& numero)
{
    Dimensiona_Parametros(3);
    Parametros_Reporte[0] = QStringLiteral("_empresa=") + Literal_Empresa();
    Parametros_Reporte[1] = QStringLiteral("_sucursal=") + Convierte_Texto_SQL(Sucursal_Actual());
    Parametros_Reporte[2] = QStringLiteral("_vale=") + Convierte_Numero_SQL(numero.isEmpty() ? NUMERO_VALE->text().trimmed() : numero);
    Ejecuta_Reporte(QStringLiteral("PV_Vale"), QString(), QStringLiteral("Vale"), destino, QString(), QStringLiteral("V"));
}
