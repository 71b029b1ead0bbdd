#include "sales/selSERIE.h"

#include "frame/Codigos.h"
#include "frame/Conexion.h"
#include "frame/Dialogos.h"
#include "frame/Entradas.h"
#include "frame/Grid.h"
#include "frame/Inicio.h"
#include "frame/Listas.h"
#include "frame/Literales.h"
#include "frame/Login.h"
#include "frame/Manejo_grid.h"
#include "frame/Posicion.h"
#include "frame/Sistema.h"
#include "frame/Teclas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <vector>

namespace {

const QString Nota = QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea");
const QString Seccion_Grid = QStringLiteral("selSERIE-CORRELATIVO");
const QString Separador_Fecha = QStringLiteral(" del: ");
// Columns of the ranges grid.
enum { Col_Inicial = 1, Col_Final, Col_Actual, Col_Alerta, Col_Autorizacion, Col_Fecha, Col_Ingreso, Col_Usuario, Col_Graba };

QString Literal_Sucursal() { return Convierte_Texto_SQL(Forma_Principal ? Forma_Principal->ID_SUCURSAL() : QString()); }

// A date between the grid's order and the stored day-first order: with a month-first format the
// first two parts trade places (the same swap goes both ways).
QString Cambia_Orden_Fecha(const QString& fecha)
{
    if (Formato_Fecha.startsWith(QLatin1Char('D'), Qt::CaseInsensitive) || fecha.size() < 10) return fecha;
    return fecha.mid(3, 3) + fecha.left(3) + fecha.mid(6, 4);
}

QStringList Plantillas(const QString& patron)
{
    QStringList r;
    for (const QString& archivo : QDir(Ruta_Reportes).entryList({patron}, QDir::Files)) r << archivo.chopped(4);
    return r;
}

}  // namespace

struct selSERIE::Privado {
    QLineEdit* codigo = nullptr;
    QPlainTextEdit* descripcion = nullptr;
    QComboBox* tipo = nullptr;
    QComboBox* estado = nullptr;
    QLineEdit* lineas = nullptr;
    QComboBox* formato_fa = nullptr;
    QComboBox* formato_cc = nullptr;
    // The state of each range row read ("P", "A", "C"); a row beyond the list is a new one.
    std::vector<QString> estados;
    bool grabando = false;

    QString Estado_Fila(int fila) const
    {
        return fila >= 1 && fila <= static_cast<int>(estados.size()) ? estados[static_cast<size_t>(fila - 1)] : QString();
    }
    QString Llave() const
    {
        return QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa() + QStringLiteral("   And CODIGO_SUCURSAL = ")
               + Literal_Sucursal() + QStringLiteral("   And CODIGO_SERIE    = ") + Convierte_Texto_SQL(codigo->text());
    }
};

selSERIE::selSERIE(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selSERIE"), QStringLiteral("Series"), parent), d(std::make_unique<Privado>())
{
    resize(Pixeles(12000), Pixeles(7500));
    Mantenimiento->resize(Pixeles(6200), Pixeles(6100));

    d->codigo = Agrega_Clave(QStringLiteral("CODIGO_SERIE"), QStringLiteral("Serie :"), 3);
    d->descripcion = Agrega_Multilinea(QStringLiteral("DESCRIPCION_SERIE"), QStringLiteral("Descripción :"), 80, true);
    auto [izquierda, derecha] = Agrega_Fila_Doble();
    Campos_En(izquierda);
    d->tipo = Agrega_Combo(QStringLiteral("TIPO_CORRELATIVO"), QStringLiteral("Tipo :"),
                           {QStringLiteral("A: Automático"), QStringLiteral("T: Automático - Ticket"), QStringLiteral("M: Manual")},
                           true);
    Campos_En(derecha);
    d->estado = Agrega_Estado(QStringLiteral("ESTADO_SERIE"), QStringLiteral("Estado :"));
    d->estado->clear();
    d->estado->addItems({QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")});
    Campos_En(nullptr);

    MODULOS = new QGroupBox(QStringLiteral("Módulos en las que será utilizada"), Mantenimiento);
    MODULOS->setObjectName(QStringLiteral("MODULOS"));
    auto* modulos = new QVBoxLayout(MODULOS);
    modulos->setSpacing(2);
    MODULO_FA = new QCheckBox(QStringLiteral("Facturación"), MODULOS);
    MODULO_FA->setObjectName(QStringLiteral("MODULO_FA"));
    modulos->addWidget(MODULO_FA);
    auto* fila_fa = new QHBoxLayout;
    auto* capa_lineas = new QVBoxLayout;
    auto* capa_formato = new QVBoxLayout;
    fila_fa->addLayout(capa_lineas, 1);
    fila_fa->addLayout(capa_formato, 2);
    modulos->addLayout(fila_fa);
    Campos_En(capa_lineas);
    Opciones_Numero entero;
    entero.es_largo = true;
    entero.es_entero = true;
    entero.conserva_vacio = true;
    d->lineas = Agrega_Numero(QStringLiteral("CANTIDAD_DET_FACTURA"), QStringLiteral("Líneas de detalle :"), 10, entero, false);
    Campos_En(capa_formato);
    d->formato_fa = Agrega_Combo(QStringLiteral("FORMATO_FA"), QStringLiteral("Formato :"), {}, false);
    MODULO_CC = new QCheckBox(QStringLiteral("Cuentas por cobrar"), MODULOS);
    MODULO_CC->setObjectName(QStringLiteral("MODULO_CC"));
    modulos->addWidget(MODULO_CC);
    Campos_En(modulos);
    d->formato_cc = Agrega_Combo(QStringLiteral("FORMATO_CC"), QStringLiteral("Formato :"), {}, false);
    Campos_En(nullptr);
    Agrega_Detalle(MODULOS, false);

    frmCORRELATIVO = new QGroupBox(QStringLiteral("Correlativos "), Mantenimiento);
    frmCORRELATIVO->setObjectName(QStringLiteral("frmCORRELATIVO"));
    auto* capa = new QVBoxLayout(frmCORRELATIVO);
    CORRELATIVO = new Grid(frmCORRELATIVO);
    CORRELATIVO->setObjectName(QStringLiteral("CORRELATIVO"));
    CORRELATIVO->setAccessibleName(QStringLiteral("Correlativos"));
    CORRELATIVO->setMinimumHeight(Pixeles(1800));
    capa->addWidget(CORRELATIVO);
    Agrega_Detalle(frmCORRELATIVO, true);
    auto* tip = Nueva_Imagen_Tip(frmCORRELATIVO, 0, QStringLiteral("Alerta: Cantidad de avisos antes de vencimiento de rango"));
    tip->move(Pixeles(1200), 0);
    Agrega_Nota(Nota);

    connect(d->tipo, &QComboBox::currentIndexChanged, this, [this] { TIPO_CORRELATIVO_Click(); });
    connect(MODULO_FA, &QCheckBox::toggled, this, [this] { MODULO_FA_Click(); });
    connect(MODULO_CC, &QCheckBox::toggled, this, [this] { MODULO_CC_Click(); });
    connect(CORRELATIVO, &Grid::Cambio, this, [this](int col, int fila) {
        if (col != Col_Graba) CORRELATIVO->Asigna_Texto(Col_Graba, fila, QStringLiteral("*"));
    });
    connect(CORRELATIVO, &Grid::Recibe_Foco, this, [this] {
        if (!d->grabando) Activa_Celda(CORRELATIVO, 1, 1);
    });
    connect(CORRELATIVO, &Grid::Avanza_Fin, this, [this] {
        if (Modo_Forma != 2 && Modo_Forma != 4) Mueve_Ultima_Fila(CORRELATIVO, 1, true);
    });
    connect(CORRELATIVO, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) {
        if (Modo_Forma == 4 || CORRELATIVO->MaxRows() == 0) return;
        const int fila = CORRELATIVO->ActiveRow();
        if (Quita_Linea_Grid(CORRELATIVO, tecla, shift, [this] { return Del_DET(); })) {
            // The rows below move up and the grid is one row shorter.
            CORRELATIVO->Asigna_MaxRows(CORRELATIVO->MaxRows() - 1);
            if (fila >= 1 && fila <= static_cast<int>(d->estados.size())) d->estados.erase(d->estados.begin() + (fila - 1));
        }
    });
}

selSERIE::~selSERIE() = default;

// ---------------------------------------------------------------------------------------------
// The catalogue's hooks

void selSERIE::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("GN_SERIE");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_SERIE"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_SERIE"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    Define_Columna(QStringLiteral("Case TIPO_CORRELATIVO When 'A' Then 'A: Automático' When 'T' Then 'T: Auto-Ticket' "
                                  "Else 'M: Manual' End"),
                   QStringLiteral("Tipo"), 1440, 0, c, 13, 0);
    Define_Columna(QStringLiteral("Case MODULO_FA When 'S' Then 'S: Si' Else 'N: No' End"), QStringLiteral("Facturación"), 1440,
                   0, c, 10, 0);
    Define_Columna(QStringLiteral("CANTIDAD_DET_FACTURA"), QStringLiteral("Líneas detalle"), 1440, 1, c, 10, 0);
    Define_Columna(QStringLiteral("FORMATO_FA"), QStringLiteral("Formato"), 2000, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case MODULO_CC When 'S' Then 'S: Si' Else 'N: No' End"), QStringLiteral("Cuenta corriente"),
                   1440, 0, c, 10, 0);
    Define_Columna(QStringLiteral("FORMATO_CC"), QStringLiteral("Formato"), 2000, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case ESTADO_SERIE When 'A' Then 'A: Activa' Else 'I: Inactiva' End"), QStringLiteral("Estado"),
                   1000, 0, c, 20, 0);
    Orden_Lista = QStringLiteral("1");
}

QString selSERIE::Cond_seleccion()
{
    return FormaCatalogo::Cond_seleccion() + QStringLiteral(" And CODIGO_SUCURSAL = ") + Literal_Sucursal();
}

void selSERIE::Define_Sel()
{
    FormaCatalogo::Define_Sel();
    // The templates this workstation has; built once per opening.
    d->formato_fa->clear();
    d->formato_fa->addItems(Plantillas(QStringLiteral("Factura_*.rpt")));
    d->formato_cc->clear();
    d->formato_cc->addItems(Plantillas(QStringLiteral("Documento_CC_*.rpt")));
    d->formato_fa->setCurrentIndex(-1);
    d->formato_cc->setCurrentIndex(-1);
    Define_Grid();
}

void selSERIE::Habilita_Detalle()
{
    // The frame stays enabled so that the ranges can be scrolled in query mode.
    Habilita_Detalle_Grid(CORRELATIVO);
    for (QCheckBox* caja : {MODULO_FA, MODULO_CC}) caja->setEnabled(Modo_Forma != 2 && Modo_Forma != 4);
    MODULO_FA_Click();
    MODULO_CC_Click();
    // The creation columns and the change mark are never typed into.
    Bloquea_Grid(CORRELATIVO, Modo_Forma == 2 || Modo_Forma == 4, QStringLiteral("7,8,9,"), QString());
    Bloquea_Filas(0);
}

void selSERIE::Limpiar()
{
    d->codigo->clear();
    d->descripcion->clear();
    d->tipo->setCurrentIndex(0);
    d->estado->setCurrentIndex(0);
    MODULO_FA->setChecked(false);
    MODULO_CC->setChecked(false);
    MODULO_FA_Click();
    MODULO_CC_Click();
    Limpia_Grid(CORRELATIVO);
    d->estados.clear();
}

void selSERIE::Registros_ItemClick(ItemLista* item)
{
    if (Registros->Total_Filas() == 0 || !item) {
        if (Registros->Total_Filas() == 0) Limpiar();
        if (Registros->Total_Filas() == 0) Lee_CORRELATIVO();
        return;
    }
    auto celda = [item](int c) { return ListaRegistros::Celda(item, c); };
    d->codigo->setText(celda(1));
    d->descripcion->setPlainText(celda(2));
    Selecciona_Combo(d->tipo, celda(3).left(1), true);
    MODULO_FA->setChecked(celda(4).startsWith(QLatin1Char('S')));
    MODULO_FA_Click();
    d->lineas->setText(celda(5).trimmed());
    // A template this workstation does not have shows none.
    Selecciona_Combo(d->formato_fa, celda(6).trimmed(), true);
    MODULO_CC->setChecked(celda(7).startsWith(QLatin1Char('S')));
    MODULO_CC_Click();
    Selecciona_Combo(d->formato_cc, celda(8).trimmed(), true);
    Selecciona_Combo(d->estado, celda(9), true);
    if (Modo_Forma == 1) d->estado->setCurrentIndex(0);
    Lee_CORRELATIVO();
}

bool selSERIE::Valida_Campos()
{
    CORRELATIVO->Termina_Edicion();
    if (Modo_Forma == 1) d->codigo->setText(d->codigo->text().toUpper());
    return FormaCatalogo::Valida_Campos();
}

QString selSERIE::Parametros_ABC()
{
    auto opcional = [](const QComboBox* combo) { return Convierte_Texto_SQL(combo->currentIndex() < 0 ? QString() : combo->currentText()); };
    auto modulo = [](const QCheckBox* caja) { return caja->isChecked() ? QStringLiteral("'S'") : QStringLiteral("'N'"); };
    QString descripcion = d->descripcion->toPlainText();
    const QString literal_descripcion = Convierte_Texto_SQL(descripcion);
    return QStringLiteral("p_codigo_empresa => ") + Literal_Empresa() + QStringLiteral(", p_codigo_sucursal => ") + Literal_Sucursal()
           + QStringLiteral(", p_codigo_serie => ") + Convierte_Texto_SQL(d->codigo->text())
           + QStringLiteral(", p_descripcion_serie => ") + literal_descripcion
           + QStringLiteral(", p_tipo_correlativo => ") + Convierte_Texto_SQL(Extrae_Codigo(d->tipo))
           + QStringLiteral(", p_modulo_fa => ") + modulo(MODULO_FA) + QStringLiteral(", p_formato_fa => ") + opcional(d->formato_fa)
           + QStringLiteral(", p_cantidad_det_factura => ") + Convierte_Numero_SQL(d->lineas->text())
           + QStringLiteral(", p_modulo_cc => ") + modulo(MODULO_CC) + QStringLiteral(", p_formato_cc => ") + opcional(d->formato_cc)
           + QStringLiteral(", p_estado_serie => ") + Convierte_Texto_SQL(Extrae_Codigo(d->estado));
}

bool selSERIE::Graba()
{
    const QString parametros = Parametros_ABC();
    d->grabando = true;
    // The caller's transaction holds the series and its ranges together.
    const bool ok = Elimina_CORRELATIVO() && Ejecuta_ABC(Tabla_Forma, parametros) && Graba_CORRELATIVO();
    d->grabando = false;
    return ok;
}

void selSERIE::Despues_Grabar() { Lee_CORRELATIVO(); }

void selSERIE::Form_Resize()
{
    Coloca_Barra(Opciones, this);
    Ajusta_Proporcion(this, QStringLiteral("H"));
}

void selSERIE::Form_Unload()
{
    Guarda_Posicion(this);
    Guarda_Anchos_Grid(CORRELATIVO, Seccion_Grid, true);
    Guarda_Columnas(this, Registros);
}

// ---------------------------------------------------------------------------------------------
// Type and modules

void selSERIE::TIPO_CORRELATIVO_Click()
{
    if (Modo_Forma != 1 && Modo_Forma != 3) return;
    auto muestra = [this](bool visible) {
        frmCORRELATIVO->setVisible(visible);
        CORRELATIVO->setVisible(visible);
    };
    if (!d->tipo->currentText().startsWith(QLatin1Char('M'))) {
        muestra(true);
        return;
    }
    auto vuelve_a_automatico = [this] { Selecciona_Combo(d->tipo, QStringLiteral("A"), true); };
    if (Obtiene_Valor(QStringLiteral("Select 1 From GN_SERIE_CORRELATIVO") + d->Llave()) == QLatin1String("1")) {
        if (Muestra_Confirmacion(QStringLiteral("Se detectó que existe definición de rangos de correlativos, está seguro de cambiar "
                                                "el tipo de correlativo ? SE ELIMINARA LA DEFINICION DE CORRELATIVOS!!."),
                                 false)
            != Boton_Si) {
            vuelve_a_automatico();
            return;
        }
        if (!Ejecuta_SQL(QStringLiteral("Delete From GN_SERIE_CORRELATIVO") + d->Llave())) {
            vuelve_a_automatico();
            return;
        }
    }
    Limpia_Grid(CORRELATIVO);
    d->estados.clear();
    muestra(false);
}

void selSERIE::MODULO_FA_Click()
{
    const bool usa = MODULO_FA->isChecked();
    if (!usa) {
        d->formato_fa->setCurrentIndex(-1);
        d->lineas->clear();
    }
    const bool abierto = usa && Modo_Forma != 2 && Modo_Forma != 4;
    d->formato_fa->setEnabled(abierto);
    d->lineas->setEnabled(abierto);
}

void selSERIE::MODULO_CC_Click()
{
    const bool usa = MODULO_CC->isChecked();
    if (!usa) d->formato_cc->setCurrentIndex(-1);
    d->formato_cc->setEnabled(usa && Modo_Forma != 2 && Modo_Forma != 4);
}

// ---------------------------------------------------------------------------------------------
// Ranges

void selSERIE::Define_Grid()
{
    const QString n = QStringLiteral("N"), t = QStringLiteral("T"), f = QStringLiteral("F"), ocho = QStringLiteral("8"),
                  diez = QStringLiteral("10"), cero = QStringLiteral("0");
    Total_Columnas_Grid = 0;
    for (const char* titulo : {"Inicial", "Final  ", "Ult. Corr", "Alerta "})
        Define_Columna_Grid(QLatin1String(titulo), ocho, false, n, false, diez, cero, false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Autorización"), QStringLiteral("20"), false, t, false, QStringLiteral("20"), cero, false,
                        false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("F.Autoriza"), diez, false, f, false, diez, cero, false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("F.Ingreso"), diez, false, f, false, diez, cero, false, true, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("U.Ingreso"), QStringLiteral("15"), false, t, false, QStringLiteral("15"), cero, false, true,
                        {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("GRABA"), QStringLiteral("1"), false, t, false, QStringLiteral("1"), cero, true, true, {}, {},
                        false, false, 0, false);
    const bool sin_borde = false, normal = false, reemplaza = true, con_tab = true, encabezados_fila = true, al_frente = true,
               flechas_salen = true;
    Configura_Grid(CORRELATIVO, Seccion_Grid, sin_borde, normal, reemplaza, con_tab, encabezados_fila, al_frente, flechas_salen, 0);
    CORRELATIVO->Asigna_Ancho_Columna(0, 2);
}

void selSERIE::Lee_CORRELATIVO()
{
    CORRELATIVO->Asigna_MaxRows(0);
    CORRELATIVO->Asigna_MaxRows(1);
    d->estados.clear();
    Agrega_SQL(QStringLiteral("Select NUMERO_INI"));
    Agrega_SQL(QStringLiteral("     , NUMERO_FIN"));
    Agrega_SQL(QStringLiteral("     , NUMERO_ACT"));
    Agrega_SQL(QStringLiteral("     , AVISO_CANT_FALTA"));
    Agrega_SQL(QStringLiteral("     , NUMERO_AUTORIZACION"));
    Agrega_SQL(QStringLiteral("     , FECHA_CREACION"));
    Agrega_SQL(QStringLiteral("     , USUARIO_CREACION"));
    Agrega_SQL(QStringLiteral("     , ESTADO_CORRELATIVO "));
    Agrega_SQL(QStringLiteral("  From GN_SERIE_CORRELATIVO"));
    Agrega_SQL(d->Llave());
    // The grid row is the range's SECUENCIA.
    const QList<QStringList> rangos = Lee_Filas(QStringLiteral(" Order by SECUENCIA"));
    for (const QStringList& rango : rangos) {
        const int fila = CORRELATIVO->MaxRows();
        for (int c = Col_Inicial; c <= Col_Alerta; ++c) CORRELATIVO->Asigna_Texto(c, fila, rango.at(c - 1));
        const QString texto = rango.at(4);
        const int del = static_cast<int>(texto.indexOf(QLatin1String(" del")));
        CORRELATIVO->Asigna_Texto(Col_Autorizacion, fila, (del >= 0 ? texto.left(del) : texto).trimmed());
        QString fecha;
        if (const int dos_puntos = static_cast<int>(texto.indexOf(Separador_Fecha)); dos_puntos >= 0)
            fecha = texto.mid(dos_puntos + Separador_Fecha.size());
        else if (del >= 0)
            fecha = texto.mid(del + 5);
        CORRELATIVO->Asigna_Texto(Col_Fecha, fila, Cambia_Orden_Fecha(fecha.trimmed().replace(QLatin1Char('-'), QLatin1Char('/'))));
        CORRELATIVO->Asigna_Texto(Col_Ingreso, fila, rango.at(5).left(10));
        CORRELATIVO->Asigna_Texto(Col_Usuario, fila, rango.at(6));
        const QString estado = rango.at(7).trimmed();
        d->estados.push_back(estado);
        const Bloque celdas{Col_Inicial, fila, Col_Usuario, fila};
        if (estado == QLatin1String("A")) CORRELATIVO->Asigna_Color_Texto(celdas, QColor(0, 0, 255));
        else if (estado == QLatin1String("C")) CORRELATIVO->Asigna_Color_Texto(celdas, QColor(192, 192, 192));
        Bloquea_Filas(fila);
        Agrega_Fila(CORRELATIVO, true);
    }
    CORRELATIVO->Asigna_Col(1);
    CORRELATIVO->Asigna_Row(CORRELATIVO->MaxRows());
    CORRELATIVO->Action(0);
}

void selSERIE::Bloquea_Filas(int fila)
{
    const int desde = fila > 0 ? fila : 1, hasta = fila > 0 ? fila : static_cast<int>(d->estados.size());
    for (int f = desde; f <= hasta; ++f) {
        const QString estado = d->Estado_Fila(f);
        if (estado == QLatin1String("A")) {
            CORRELATIVO->Bloquea(Bloque{Col_Inicial, f, Col_Final, f}, true);
            CORRELATIVO->Bloquea(Bloque{Col_Autorizacion, f, Col_Graba, f}, true);
        } else if (estado == QLatin1String("C")) {
            CORRELATIVO->Bloquea(Bloque::Fila(f), true);
        }
    }
}

bool selSERIE::Elimina_CORRELATIVO()
{
    if (Modo_Forma != 2) return true;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_SERIE_CORRELATIVO") + d->Llave());
}

bool selSERIE::Graba_CORRELATIVO()
{
    if (Modo_Forma == 2) return true;
    const QString serie = Convierte_Texto_SQL(d->codigo->text().trimmed());
    for (int i = 1; i <= CORRELATIVO->MaxRows(); ++i) {
        if (Es_Fila_Vacia(CORRELATIVO, i, true, 0, 0)) continue;
        if (Valida_Celdas(CORRELATIVO, i, QStringLiteral("1,2,4,5,6,"), true, nullptr, 0, true)) return false;
        if (CORRELATIVO->Celda_Texto(Col_Graba, i) != QLatin1String("*")) continue;
        auto falla = [this, i](int col) {
            CORRELATIVO->setFocus();
            Activa_Celda(CORRELATIVO, i, col);
            return false;
        };
        const QString fecha = CORRELATIVO->Celda_Texto(Col_Fecha, i).trimmed();
        if (fecha.size() != 10) {
            Muestra_Error(QStringLiteral("Ingrese correctamente la fecha de autorización"));
            return falla(Col_Fecha);
        }
        const QString numero = CORRELATIVO->Celda_Texto(Col_Autorizacion, i).trimmed();
        const QString autorizacion = numero + Separador_Fecha + Cambia_Orden_Fecha(fecha);
        QString actual = CORRELATIVO->Celda_Texto(Col_Actual, i).trimmed();
        bool es_numero = false;
        if (actual.toDouble(&es_numero) == 0 || !es_numero) actual.clear();
        const QString secuencia = QString::number(i);
        const QString estado = d->Estado_Fila(i);
        if (estado == QLatin1String("A")) {
            Agrega_SQL(QStringLiteral("Update GN_SERIE_CORRELATIVO"));
            Agrega_SQL(QStringLiteral("   Set NUMERO_ACT          = ") + Convierte_Numero_SQL(actual));
            Agrega_SQL(QStringLiteral("     , AVISO_CANT_FALTA    = ")
                       + Convierte_Numero_SQL(CORRELATIVO->Celda_Texto(Col_Alerta, i).trimmed()));
            Agrega_SQL(QStringLiteral("     , NUMERO_AUTORIZACION = ") + Convierte_Texto_SQL(autorizacion));
            Agrega_SQL(d->Llave());
            if (!Ejecuta_SQL(QStringLiteral("   And SECUENCIA       = ") + secuencia)) return falla(1);
            continue;
        }
        // Another range (of any company, branch or series) granted under the same number.
        Agrega_SQL(QStringLiteral("Select 1"));
        Agrega_SQL(QStringLiteral("  From GN_SERIE_CORRELATIVO"));
        Agrega_SQL(QStringLiteral(" Where gn_numero_autorizacion(NUMERO_AUTORIZACION) = ") + Convierte_Texto_SQL(numero));
        Agrega_SQL(QStringLiteral("   And (  CODIGO_EMPRESA  <> ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("       Or CODIGO_SUCURSAL <> ") + Literal_Sucursal());
        Agrega_SQL(QStringLiteral("       Or CODIGO_SERIE    <> ") + serie);
        Agrega_SQL(QStringLiteral("       Or SECUENCIA       <> ") + secuencia);
        if (Existen_Registros(QStringLiteral("       )"))) {
            Muestra_Error(QStringLiteral("Se detectó que la autorización: ") + numero
                          + QStringLiteral(", está regitrada en otra secuencia de correlativos. NO ES POSIBLE REGISTRAR LA "
                                           "INFORMACION."));
            return falla(1);
        }
        auto numero_celda = [this, i](int col) { return Convierte_Numero_SQL(CORRELATIVO->Celda_Texto(col, i).trimmed()); };
        Agrega_SQL(QStringLiteral("Select abc_GN_SERIE_CORRELATIVO("));
        Agrega_SQL(QStringLiteral("     p_modo_abc            => ") + QString::number(Modo_Forma));
        Agrega_SQL(QStringLiteral("   , p_codigo_empresa      => ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("   , p_codigo_sucursal     => ") + Literal_Sucursal());
        Agrega_SQL(QStringLiteral("   , p_codigo_serie        => ") + serie);
        Agrega_SQL(QStringLiteral("   , p_secuencia           => ") + secuencia);
        Agrega_SQL(QStringLiteral("   , p_numero_ini          => ") + numero_celda(Col_Inicial));
        Agrega_SQL(QStringLiteral("   , p_numero_fin          => ") + numero_celda(Col_Final));
        Agrega_SQL(QStringLiteral("   , p_numero_act          => ") + Convierte_Numero_SQL(actual));
        Agrega_SQL(QStringLiteral("   , p_aviso_cant_falta    => ") + numero_celda(Col_Alerta));
        Agrega_SQL(QStringLiteral("   , p_numero_autorizacion => ") + Convierte_Texto_SQL(autorizacion));
        Agrega_SQL(QStringLiteral("   , p_estado_correlativo  => ")
                   + (estado == QLatin1String("C") ? QStringLiteral("'C'") : QStringLiteral("'P'")));
        if (!Ejecuta_SQL(QStringLiteral(")"))) return falla(1);
    }
    return true;
}

bool selSERIE::Del_DET()
{
    const int fila = CORRELATIVO->ActiveRow();
    // A row never stored leaves without asking.
    if (fila > static_cast<int>(d->estados.size())) return true;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar la secuencia : ") + QString::number(fila) + QLatin1Char('?'),
                             false)
        != Boton_Si)
        return false;
    // The range goes and the later ones close the gap together, or nothing changes.
    Transaccion transaccion;
    if (!transaccion.Abierta()) return false;
    Agrega_SQL(QStringLiteral("Delete From GN_SERIE_CORRELATIVO"));
    Agrega_SQL(d->Llave());
    if (!Ejecuta_SQL(QStringLiteral("   And SECUENCIA       = ") + QString::number(fila))) return false;
    Agrega_SQL(QStringLiteral("Update GN_SERIE_CORRELATIVO"));
    Agrega_SQL(QStringLiteral("   Set SECUENCIA = SECUENCIA - 1"));
    Agrega_SQL(d->Llave());
    if (!Ejecuta_SQL(QStringLiteral("   And SECUENCIA       > ") + QString::number(fila))) return false;
    return transaccion.Confirma();
}
