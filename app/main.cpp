#include <QApplication>

#include "app/FormSlivra.h"
#include "app/Startup.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    slivra::SetUpApplication(application);
    slivra::FormSlivra form;
    form.show();
    return application.exec();
}
