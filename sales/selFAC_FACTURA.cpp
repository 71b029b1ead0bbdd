#include "sales/selFAC_FACTURA.h"

#include "frame/Busqueda.h"
#include "frame/Codigos.h"
#include "frame/Conexion.h"
#include "frame/Dialogos.h"
#include "frame/Entradas.h"
#include "frame/Inicio.h"
#include "frame/Listas.h"
#include "frame/Literales.h"
#include "frame/PiezasDocumento.h"
#include "frame/Reportes.h"
#include "frame/Sistema.h"
#include "frame/Teclas.h"
#include "general/parMOTIVO.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolBar>

namespace {

DocumentoVenta::Definicion Definicion_Factura()
{
    DocumentoVenta::Definicion def;
    def.palabra = QStringLiteral("FACTURA");
    def.tabla = QStringLiteral("FA_FACTURA");
    def.pestanas = QStringLiteral("FAC_FACTURA");
    def.documento = QStringLiteral("factura");
    def.estados = {QStringLiteral("P: Pendiente"), QStringLiteral("F: Facturada"), QStringLiteral("X: Anulada")};
    def.filtros = {{QStringLiteral("Pendiente"), QStringLiteral("Pendientes"), QStringLiteral("P"), QStringLiteral("Pend"), QStringLiteral("1")},
                   {QStringLiteral("Facturado"), QStringLiteral("Facturadas"), QStringLiteral("F"), QStringLiteral("Fact"), QStringLiteral("0")},
                   {QStringLiteral("Anulado"), QStringLiteral("Anuladas"), QStringLiteral("X"), QStringLiteral("Anul"), QStringLiteral("0")}};
    return def;
}

}  // namespace

selFAC_FACTURA::selFAC_FACTURA(QWidget* parent)
    : DocumentoVenta(QStringLiteral("selFAC_FACTURA"), QStringLiteral("Facturas"), Definicion_Factura(), parent)
{
    for (const auto& [clave, titulo, letra] : {std::tuple{"Factura", "Factura", "I"}, std::tuple{"Anular", "Anular", "X"},
                                               std::tuple{"Listado", "Listado", "D"}})
        Agrega_Opcion(QLatin1String(clave), QLatin1String(titulo), QLatin1String(letra))->setEnabled(false);
    Boton_Barra(Opciones, QStringLiteral("Listado"))->setEnabled(true);
    CODIGO_SERIE = new QComboBox(this);
    CODIGO_SERIE->setObjectName(QStringLiteral("CODIGO_SERIE"));
    CODIGO_SERIE->setMinimumContentsLength(20);
    Capa_Filtros()->addStretch();
    Capa_Filtros()->addWidget(Nueva_Etiqueta(this, QStringLiteral("lblSERIE"), QStringLiteral("Serie "), CODIGO_SERIE));
    Capa_Filtros()->addWidget(CODIGO_SERIE, 1);
    connect(CODIGO_SERIE, &QComboBox::currentIndexChanged, this, [this] { Serie_Click(); });
}

selFAC_FACTURA::~selFAC_FACTURA() = default;

QString selFAC_FACTURA::Codigo_Serie() const
{
    return CODIGO_SERIE->currentIndex() < 0 ? QString() : Codigo_Item(CODIGO_SERIE->currentText());
}

void selFAC_FACTURA::Define_Sel()
{
    DocumentoVenta::Define_Sel();
    Asigna_Imagen_Boton(Opciones, 10, QStringLiteral("CUSTOM4"));
    Asigna_Imagen_Boton(Opciones, 11, QStringLiteral("CUSTOM6"));
}

void selFAC_FACTURA::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("FA_FACTURA_ENC, GN_VENDEDOR, GN_CLIENTE");
    Limpia_Columnas();
    const QString c = QStringLiteral("C"), n = QStringLiteral("N");
    Define_Columna(QStringLiteral("NUMERO_FACTURA"), QStringLiteral("Número"), 810, 0, n, 10, 0);
    Define_Columna(QStringLiteral("FECHA_FACTURA"), QStringLiteral("Fecha"), 1080, 0, c, 10, 0);
    if (Usa_Contabilidad == 1) Define_Columna(QStringLiteral("FECHA_CONTABILIDAD"), QStringLiteral("F.Contabilidad"), 1200, 0, c, 10, 0);
    Define_Columna(QStringLiteral("lpad(GN_CLIENTE.CODIGO_CLIENTE::text, 10) || ': ' || GN_CLIENTE.NOMBRE_CLIENTE"), QStringLiteral("Cliente"),
                   3050, 0, c, 86, 0);
    Define_Columna(QStringLiteral("rtrim(GN_VENDEDOR.CODIGO_VENDEDOR) || ': ' || GN_VENDEDOR.NOMBRE_VENDEDOR"), QStringLiteral("Vendedor"),
                   3050, 0, c, 86, 0);
    Define_Columna(QStringLiteral("Case ESTADO_FACTURA When 'P' Then 'P: Pendiente' When 'F' Then 'F: Facturada' Else 'X: Anulada' End"),
                   QStringLiteral("Estado"), 1180, 0, c, 11, 0);
    Define_Columna(QStringLiteral("FA_FACTURA_ENC.FECHA_CREACION"), QStringLiteral("F.Creación"), 1080, 0, c, 10, 0);
    Define_Columna(QStringLiteral("FA_FACTURA_ENC.USUARIO_CREACION"), QStringLiteral("U.Creación"), 1000, 0, c, 10, 0);
    Define_Columna(QStringLiteral("FA_FACTURA_ENC.CODIGO_MONEDA"), QStringLiteral("Moneda"), 765, 1, c, 5, 0);
    Define_Columna(QStringLiteral("MONTO_TOTAL"), QStringLiteral("Total"), 1180, 1, n, 15, 2);
    Orden_Lista = QStringLiteral("1");
}

QString selFAC_FACTURA::Cond_seleccion()
{
    QString estados = QStringLiteral("' '");
    for (const Filtro& f : Def().filtros)
        if (Casilla(f.nombre)->isChecked()) estados += QStringLiteral(", '") + f.letra + QLatin1Char('\'');
    return QStringLiteral("FA_FACTURA_ENC.CODIGO_EMPRESA = ") + Literal_Empresa()
        + QStringLiteral(" And FA_FACTURA_ENC.CODIGO_SUCURSAL = ") + Literal_Sucursal()
        + QStringLiteral(" And FA_FACTURA_ENC.CODIGO_SERIE    = ") + Convierte_Texto_SQL(Codigo_Serie())
        + QStringLiteral(" And FA_FACTURA_ENC.ESTADO_FACTURA in(") + estados + QLatin1Char(')')
        + QStringLiteral(" And FA_FACTURA_ENC.CODIGO_EMPRESA  = GN_VENDEDOR.CODIGO_EMPRESA"
                         " And FA_FACTURA_ENC.CODIGO_VENDEDOR = GN_VENDEDOR.CODIGO_VENDEDOR"
                         " And FA_FACTURA_ENC.CODIGO_EMPRESA  = GN_CLIENTE.CODIGO_EMPRESA"
                         " And FA_FACTURA_ENC.CODIGO_CLIENTE  = GN_CLIENTE.CODIGO_CLIENTE"
                         " And FA_FACTURA_ENC.FECHA_FACTURA Between ")
        + Literal_Fecha(FECHA_I) + QStringLiteral(" And ") + Convierte_Texto_SQL(Texto_Fecha(FECHA_F) + QStringLiteral(" 23:59:59"), true, true);
}

void selFAC_FACTURA::Llena_Combos()
{
    DocumentoVenta::Llena_Combos();
    llenando_ = true;
    CODIGO_SERIE->clear();
    const auto series = Lee_Filas(QStringLiteral("Select CODIGO_SERIE, DESCRIPCION_SERIE From GN_SERIE Where CODIGO_EMPRESA = ") + Literal_Empresa()
                                  + QStringLiteral(" And CODIGO_SUCURSAL = ") + Literal_Sucursal()
                                  + QStringLiteral(" And MODULO_FA = 'S' And ESTADO_SERIE = 'A' Order By CODIGO_SERIE"));
    Asigna_Tag(CODIGO_SERIE, QString());
    for (const QStringList& f : series) CODIGO_SERIE->addItem(f.value(0).trimmed() + QStringLiteral(": ") + f.value(1));
    CODIGO_SERIE->setCurrentIndex(-1);
    llenando_ = false;
    if (series.isEmpty()) return;
    Asigna_Tag(CODIGO_SERIE, series.front().value(0).trimmed());
    const QString sucursal = Sucursal_Actual().trimmed();
    Selecciona_Codigo(CODIGO_SERIE, Lee_Configuracion(Seccion(), QStringLiteral("SERIE_") + sucursal, Tag(CODIGO_SERIE)));
}

void selFAC_FACTURA::Serie_Click()
{
    if (llenando_) return;
    const QString sucursal = Sucursal_Actual().trimmed();
    Guarda_Configuracion(Seccion(), QStringLiteral("SERIE_") + sucursal, Codigo_Serie());
    if (CODIGO_SERIE->isVisible()) ActualizaLista();
}

QList<QPair<QString, QString>> selFAC_FACTURA::Llave_Propia() const
{
    return {{QStringLiteral("CODIGO_SERIE"), Convierte_Texto_SQL(Codigo_Serie())}, {QStringLiteral("NUMERO_FACTURA"), Literal_Numero()}};
}

QStringList selFAC_FACTURA::Tablas_Hijas() const
{
    return {QStringLiteral("FA_FACTURA_DET"),       QStringLiteral("FA_FACTURA_NIT"), QStringLiteral("FA_FACTURA_OBS"),
            QStringLiteral("FA_FACTURA_DESCUENTO"), QStringLiteral("FA_FACTURA_CHEQUE"), QStringLiteral("FA_FACTURA_TC"),
            QStringLiteral("FA_FACTURA_OTROS")};
}

bool selFAC_FACTURA::Valida_Propios()
{
    if (!Codigo_Serie().isEmpty()) return true;
    QApplication::beep();
    CODIGO_SERIE->setFocus();
    Muestra_Error(QStringLiteral("No puede agregar facturas hasta que defina la serie de las facturas"));
    return false;
}

void selFAC_FACTURA::Derechos_Fila(const QString& estado, bool aut, bool ope, bool creador)
{
    DocumentoVenta::Derechos_Fila(estado, aut, ope, creador);
    Boton_Barra(Opciones, QStringLiteral("Factura"))->setEnabled(estado == QLatin1String("P") && (aut || ope));
    Boton_Barra(Opciones, QStringLiteral("Anular"))->setEnabled(estado != QLatin1String("X") && (aut || (ope && creador)));
}

void selFAC_FACTURA::Opcion_Extra(const QString& clave)
{
    const bool vacia = Registros->Total_Filas() == 0;
    if (clave == QLatin1String("Factura")) {
        if (vacia) {
            Muestra_Aviso(QStringLiteral("No existen registros para generar factura"));
            return;
        }
        Consulta_Registro();
        Genera_Factura();
    } else if (clave == QLatin1String("Anular")) {
        if (vacia) {
            Muestra_Aviso(QStringLiteral("No existen registros para anular"));
            return;
        }
        if (Sub(Registros->Seleccionado(), Dato_Lista::Estado).startsWith(QLatin1Char('X'))) {
            Muestra_Error(QStringLiteral("Se detectó que la factura no está disponible para: ANULAR, porque ya está anulada"));
            return;
        }
        Anula_Doc();
    } else if (clave == QLatin1String("Listado")) {
        if (vacia) {
            Muestra_Aviso(QStringLiteral("No existen registros para imprimir"));
            return;
        }
        Registros->setFocus();
        Formato_Factura(QStringLiteral("P"));
    }
}

QString selFAC_FACTURA::Formato_Serie() { return Formato_Serie_Documento(QStringLiteral("GN_SERIE"), Literal_Sucursal(), Codigo_Serie()); }

void selFAC_FACTURA::Genera_Factura()
{
    const QString numero = NUMERO->text().trimmed();
    if (Codigo_Serie().isEmpty()) {
        Muestra_Error(QStringLiteral("Se detectó que no ha especificado la serie con la que generará la factura, POR FAVOR SELECCIONE UNA."));
        CODIGO_SERIE->setFocus();
        return;
    }
    if (Formato_Serie().isEmpty()) return;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de generar la factura: ") + numero
                                 + QStringLiteral("?  Esta operación afecta múltiples módulos."),
                             false)
        != Boton_Si)
        return;
    QStringList p;
    for (const auto& [columna, literal] : Llave_Documento()) p << QStringLiteral("p_") + columna.toLower() + QStringLiteral(" => ") + literal;
    if (!Ejecuta_SQL(QStringLiteral("Select FA_Facturacion(") + p.join(QStringLiteral(", ")) + QLatin1Char(')'))) {
        Muestra_Error(QStringLiteral("No se pudo generar la factura: ") + numero);
        return;
    }
    Formato_Factura(QStringLiteral("I"));
    Muestra_Aviso(QStringLiteral("Se generó correctamente la factura: ") + numero);
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    Condicion_Forma = Cond_seleccion();
    {
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    if (Casilla(QStringLiteral("Facturado"))->isChecked()) Selecciona_Numero(numero);
}

void selFAC_FACTURA::Formato_Factura(const QString& destino)
{
    Agrega_SQL(QStringLiteral("Select 1 from FA_FACTURA_ENC"));
    Agrega_Condicion();
    Agrega_SQL(QStringLiteral("   And ESTADO_FACTURA  = 'F'"));
    if (!Existen_Registros(QString())) {
        Muestra_Error(QStringLiteral("Se detectó que la factura no esta FACTURADA por lo que no podrá emitir la impresión o reimpresión del "
                                     "documento."));
        return;
    }
    const QString formato = Formato_Serie();
    if (formato.isEmpty()) return;
    Agrega_SQL(QStringLiteral("Update FA_FACTURA_ENC"));
    Agrega_SQL(QStringLiteral("   Set CORR_IMPRESION  = COALESCE(CORR_IMPRESION,0) + 1"));
    Agrega_Condicion();
    if (!Ejecuta_SQL(QString())) return;
    const auto llave = Llave_Documento();
    Dimensiona_Parametros(4);
    Parametros_Reporte[0] = QStringLiteral("_empresa=") + llave[0].second;
    Parametros_Reporte[1] = QStringLiteral("_sucursal=") + llave[1].second;
    Parametros_Reporte[2] = QStringLiteral("_serie=") + llave[2].second;
    Parametros_Reporte[3] = QStringLiteral("_num_docto=") + llave[3].second;
    Ejecuta_Reporte(formato, QString(), QStringLiteral("Factura legal"), destino, QString(), QStringLiteral("V"));
}

void selFAC_FACTURA::Anula_Doc()
{
    const QString numero = NUMERO->text().trimmed();
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de anular la factura número: ") + numero
                                 + QStringLiteral("?  Esta operación NO TIENE REVERSION."),
                             false)
        != Boton_Si)
        return;
    Apila_Valor(false);
    Apila_Valor(QStringLiteral("ANFAC"));
    {
        parMOTIVO dialogo(this);
        Dialogos().Ejecuta_Modal(dialogo);
    }
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    if (!Desapila_Valor().toBool()) return;
    const QString observacion = Desapila_Valor().toString();
    const QString motivo = Desapila_Valor().toString();
    QStringList p;
    for (const auto& [columna, literal] : Llave_Documento()) p << QStringLiteral("p_") + columna.toLower() + QStringLiteral(" => ") + literal;
    p << QStringLiteral("p_valor_motivo => ") + Convierte_Texto_SQL(motivo)
      << QStringLiteral("p_obs_cancelacion => ") + Convierte_Texto_SQL(observacion);
    if (!Ejecuta_SQL(QStringLiteral("Select FA_Anula_Factura(") + p.join(QStringLiteral(", ")) + QLatin1Char(')'))) return;
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    Condicion_Forma = Cond_seleccion();
    {
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    Consulta_Registro();
    if (Casilla(QStringLiteral("Anulado"))->isChecked()) Selecciona_Numero(numero);
}
