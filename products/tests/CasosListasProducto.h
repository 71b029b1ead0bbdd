#pragma once
// What the suites of the central and the store product and unit pick lists share: the caller's
// side of each list (what it pushes before showing it), the case of a product list, and the checks
// of a unit list that returns a unit or closes for want of a product.
#include "tests/support/PruebaLista.h"

#include <QLineEdit>

#include <functional>
#include <memory>

// The product list as its caller opens it: the flag, then the product to leave out (or the box
// holding it), and the program's own condition when given.
template <typename Lista>
std::function<std::unique_ptr<FormaLista>()> Abre_Productos(bool codigo_en_uso, const QVariant& excluido,
                                                            const QString& condicion = {})
{
    return [=] {
        Apila_Valor(codigo_en_uso);
        Apila_Valor(excluido);
        auto lista = std::make_unique<Lista>();
        if (!condicion.isEmpty()) lista->Asigna_Condicion(condicion);
        return std::unique_ptr<FormaLista>(std::move(lista));
    };
}

struct CasoProducto {
    const char* prueba;
    CasoLista lista;
};

inline std::string Nombre_Caso_Producto(const ::testing::TestParamInfo<CasoProducto>& dato) { return dato.param.prueba; }

// The unit list as its caller opens it: the flag, then the product.
template <typename Lista>
std::unique_ptr<Lista> Abre_Unidades(bool resuelve, const QVariant& producto)
{
    Apila_Valor(resuelve);
    Apila_Valor(producto);
    return std::make_unique<Lista>();
}

const QString Sin_Producto_Unidades =
    QStringLiteral("No ha enviado el producto del cual desea consultar las unidades de medida");

// The units of one product: the caption names the product as resolved, then the chosen row is
// accepted with Alt+R and its code is all the caller pops.
inline void Comprueba_Unidades(FormaLista& lista, const QString& nombre, const QString& producto, const QStringList& filas,
                               int fila, const QString& devuelto)
{
    Guion_Dialogos().Guion([&](QDialog& d) {
        auto& l = static_cast<FormaLista&>(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista de unidades de medida por producto:  ") + producto +
                                       QStringLiteral(" (") + nombre + QLatin1Char(')'));
        EXPECT_EQ(Boton_Barra(l.Botones, QStringLiteral("Aceptar"))->toolTip(),
                  QStringLiteral("Seleccionar la unidad de medida"));
        EXPECT_EQ(Encabezados_Lista(l), (QStringList{QStringLiteral("Código"), QStringLiteral("Descripción"),
                                                     QStringLiteral("Factor de conversión")}));
        EXPECT_EQ(Filas_Lista(l), filas) << producto.toStdString();
        l.Registros->setCurrentItem(l.Registros->Item(fila));
        QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
    });
    QStringList valores;
    ASSERT_TRUE(Elige_De_Lista(lista, valores)) << producto.toStdString();
    EXPECT_EQ(valores, QStringList{devuelto});
    EXPECT_EQ(Tope_Pila(), 0);
}

// A unit list without a product closes unaccepted and empty after the messages given.
inline void Comprueba_Unidades_Sin_Producto(FormaLista& lista, const QStringList& mensajes)
{
    QStringList valores;
    EXPECT_FALSE(Elige_De_Lista(lista, valores));
    EXPECT_EQ(lista.Registros->Total_Filas(), 0);
    EXPECT_EQ(Guion_Dialogos().Toma_Textos(), mensajes);
    EXPECT_EQ(Tope_Pila(), 0);
}
