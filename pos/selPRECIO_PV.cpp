#include "pos/selPRECIO_PV.h"

#include "frame/db/Conexion.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Sistema.h"
#include "pos/lisMONEDA_PV.h"
#include "pos/lisNIVEL_PRECIO_PV.h"
#include "pos/lisPRODUCTO_PV.h"
#include "pos/lisUM_PV.h"

#include <QLabel>
#include <QLineEdit>

selPRECIO_PV::selPRECIO_PV(QWidget* parent) : FormaCatalogo(QStringLiteral("selPRECIO_PV"), QStringLiteral("Precios"), parent)
{
    // The main window decides which store users reach the store's catalogues.
    Derecho_Forma.clear();
    // A price is one row: its batch needs no transaction of its own.
    Graba_En_Transaccion = false;

    struct Codigo {
        const char* columna;
        const char* etiqueta;
        const char* nombre;
        int largo;
        QLineEdit** caja;
        QLabel** descripcion;
    };
    const Codigo codigos[] = {
        {"CODIGO_PRODUCTO", "Producto :", "PRODUCTO", 30, &CODIGO_PRODUCTO, &desPRODUCTO},
        {"CODIGO_UM", "Unidad de Medida :", "UM", 5, &CODIGO_UM, &desUM},
        {"CODIGO_MONEDA", "Moneda :", "MONEDA", 5, &CODIGO_MONEDA, &desMONEDA},
        {"CODIGO_NIVEL_PRECIO", "Nivel de precio :", "NIVEL", 5, &CODIGO_NIVEL_PRECIO, &desNIVEL_PRECIO},
    };
    for (int i = 0; i < 4; ++i) {
        const Codigo& c = codigos[i];
        const Campo_Lista campo = Agrega_Clave_Lista(QLatin1String(c.columna), QString::fromUtf8(c.etiqueta), c.largo, i,
                                                     [this, i] { CONLIS_DblClick(i); });
        campo.etiqueta->setObjectName(QStringLiteral("lbl") + QLatin1String(c.nombre));
        // The level's description label is named after its column, the others after what they name.
        campo.descripcion->setObjectName(i == Nivel ? QStringLiteral("desNIVEL_PRECIO") : QStringLiteral("des") + QLatin1String(c.nombre));
        *c.caja = campo.caja;
        *c.descripcion = campo.descripcion;
        CONLIS[i] = campo.imagen;
    }
    // Two decimals in thirteen characters, shown with thousands separators once left.
    Opciones_Numero precio;
    precio.decimales = 2;
    precio.miles = true;
    PRECIO_VENTA = Agrega_Numero(QStringLiteral("PRECIO_VENTA"), QStringLiteral("Precio :"), 13, precio, true);

    for (int i = 0; i < 4; ++i) connect(Codigos()[i], &QLineEdit::textChanged, this, [this, i] { Busca_Descripcion(i); });
}

void selPRECIO_PV::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("PV_LISTA_PRECIO");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("Rtrim(CODIGO_PRODUCTO)"), QStringLiteral("Producto"), 1380, 0, c, 30, 0);
    Define_Columna(QStringLiteral("CODIGO_UM"), QStringLiteral("U.M."), 670, 0, c, 5, 0);
    Define_Columna(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Moneda"), 825, 0, c, 5, 0);
    Define_Columna(QStringLiteral("CODIGO_NIVEL_PRECIO"), QStringLiteral("Nivel"), 780, 0, c, 5, 0);
    Define_Columna(QStringLiteral("PRECIO_VENTA"), QStringLiteral("Precio"), 1559, 1, QStringLiteral("N"), 15, 5);
    Orden_Lista = QStringLiteral("1");
}

void selPRECIO_PV::Define_Llaves()
{
    Llaves_Lista = QStringList{QStringLiteral("1;2;3;4;")};
}

bool selPRECIO_PV::Valida_Campos()
{
    for (const Campo& c : Campos()) {
        QString mensaje;
        if (Valida_Requerido(c.control, nullptr, 0, c.control == PRECIO_VENTA, mensaje, false)) return false;
    }
    return true;
}

void selPRECIO_PV::CONLIS_DblClick(int indice)
{
    if (Modo_Forma == 2) return;
    Intercambio intercambio;
    QStringList valores;
    bool elegido = false;
    switch (indice) {
    case Producto:
        // Any product, by its system code.
        Apila_Valor(false);
        Apila_Valor(QString());
        elegido = Elige_De_Lista(Lista_Unica<lisPRODUCTO_PV>(), valores);
        break;
    case Unidad:
        if (CODIGO_PRODUCTO->text().isEmpty()) {
            Muestra_Error(QStringLiteral("Debe ingresar un valor en el código del producto"));
            CODIGO_PRODUCTO->setFocus();
            return;
        }
        // The product field holds a system code, not a code as typed at the till.
        Apila_Valor(false);
        Apila_Valor(CODIGO_PRODUCTO->text());
        elegido = Elige_De_Lista(Lista_Unica<lisUM_PV>(), valores);
        break;
    case Moneda: elegido = Elige_De_Lista(Lista_Unica<lisMONEDA_PV>(), valores); break;
    case Nivel: elegido = Elige_De_Lista(Lista_Unica<lisNIVEL_PRECIO_PV>(), valores); break;
    default: return;
    }
    if (elegido && !valores.isEmpty()) Codigos()[indice]->setText(valores.first().trimmed());
    // The list replaced the shared list columns and order; the mode is read back from the frame.
    Form_Activate();
}

void selPRECIO_PV::Busca_Descripcion(int indice)
{
    // $1 the company, $2 the code, $3 the product the unit belongs to.
    static const char* const consultas[] = {
        "SELECT DESCRIPCION_PRODUCTO FROM PV_PRODUCTO WHERE CODIGO_EMPRESA = $1 AND CODIGO_PRODUCTO = $2",
        "SELECT DESCRIPCION_UM FROM PV_PRODUCTO_UM WHERE CODIGO_EMPRESA = $1 AND CODIGO_UM = $2 AND CODIGO_PRODUCTO = $3",
        "SELECT DESCRIPCION_MONEDA FROM PV_MONEDA WHERE CODIGO_EMPRESA = $1 AND CODIGO_MONEDA = $2",
        "SELECT DESCRIPCION_NIVEL_PRECIO FROM PV_NIVEL_PRECIO WHERE CODIGO_EMPRESA = $1 AND CODIGO_NIVEL_PRECIO = $2",
    };
    const QString codigo = Codigos()[indice]->text().trimmed(), producto = CODIGO_PRODUCTO->text().trimmed();
    QLabel* descripcion = Descripciones()[indice];
    // The unit is looked up with the product typed then; a product changed afterwards leaves it.
    if (codigo.isEmpty() || (indice == Unidad && producto.isEmpty())) {
        descripcion->clear();
        return;
    }
    QList<QVariant> valores{Empresa_Actual(), codigo};
    if (indice == Unidad) valores << producto;
    descripcion->setText(Abre_Consulta_Parametros(QLatin1String(consultas[indice]), valores) ? Resultado_BD().Texto(1) : QString());
}
